#pragma once
// A large synthetic book for the report and export benchmarks, in a data folder of its own so
// that the commands find it as the program's database: one year (2026) of 347 000 posted vouchers
// with three lines each (a revenue or cost account, its VAT, the bank on four vouchers in seven,
// else receivables or payables) over 60 accounts, plus drafts and trashed vouchers that must be
// skipped, and a year (2025) of 100 000 posted vouchers for the SAF-T export and import.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/Kontekst.h"
#include "commands/Kommandoregister.h"
#include "db/SqlTjeneste.h"

namespace brakvo::bench {

// A figure of /proc/self/status ("VmHWM:", "VmRSS:"), in MB.
inline double statusMb(const std::string& felt) {
    std::ifstream status("/proc/self/status");
    std::string linje;
    while (std::getline(status, linje))
        if (linje.rfind(felt, 0) == 0) return std::stod(linje.substr(felt.size())) / 1024.0;
    return 0;
}
// The process's peak resident set since the last reset, in MB; a reset makes the next figure
// that of the work measured after it alone.
inline void nullstillToppminne() { std::ofstream("/proc/self/clear_refs") << "5"; }
inline double toppminneMb() { return statusMb("VmHWM:"); }
// The process's resident set now, in MB.
inline double minneMb() { return statusMb("VmRSS:"); }

// A new folder of the benchmark's own under the system's temporary folder ("<prefiks>XXXXXX"), so
// no other user can have put a file or a link where a benchmark writes.
inline std::filesystem::path nyTempmappe(const std::string& prefiks) {
    std::string mal = (std::filesystem::temp_directory_path() / (prefiks + "XXXXXX")).string();
    if (!::mkdtemp(mal.data())) throw std::runtime_error("mkdtemp feilet for " + mal);
    return mal;
}

// A migrated book file, brakvo.db, in a temporary folder of its own ("<prefiks>XXXXXX"), opened
// as the program opens it, for a benchmark to fill by SQL; the folder goes with it.
class Tempbok {
public:
    explicit Tempbok(const std::string& prefiks)
        : mappe_(nyTempmappe(prefiks)), db_(db::lastDatabase(mappe_ / "brakvo.db", migrerte_, klokke_)) {}
    ~Tempbok() {
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(mappe_, ec);
    }
    Tempbok(const Tempbok&) = delete;
    Tempbok& operator=(const Tempbok&) = delete;

    db::Tilkobling& db() { return *db_; }
    const grunn::Klokke& klokke() const { return klokke_; }

private:
    std::filesystem::path mappe_;
    grunn::Klokke klokke_;
    db::MigrerteFiler migrerte_;
    std::unique_ptr<db::Tilkobling> db_;
};

class Storbok {
public:
    Storbok() : mappe_(nyTempmappe("brakvo-storbok-")), kontekst_(oppsett(mappe_)) {
        fyll(*kontekst_.database().leie());
    }
    ~Storbok() {
        std::error_code ec;
        std::filesystem::remove_all(mappe_, ec);
    }

    app::Kontekst& kontekst() { return kontekst_; }
    // A command as the bridge runs it.
    commands::Svar utfor(std::string_view navn, const commands::Json& args) {
        return commands::utfor(register_, kontekst_, navn, args);
    }

    // The vouchers of a year, `antall` of them, drafts and trashed ones among them.
    static std::string bilagFor(int aar, int antall) {
        std::string s = sql("storbok_bilag.sql");
        for (auto [fra, til] :
             {std::pair<std::string, std::string>{"%AAR%", std::to_string(aar)}, {"%ANTALL%", std::to_string(antall)}})
            for (std::size_t p; (p = s.find(fra)) != std::string::npos;) s.replace(p, fra.size(), til);
        return s;
    }

private:
    // The book's SQL, shared with bench/storbok_bro.mjs.
    static std::string sql(const char* fil) {
        std::ifstream inn(std::filesystem::path(BRAKVO_BENCH_MAPPE) / fil);
        std::stringstream tekst;
        tekst << inn.rdbuf();
        return tekst.str();
    }

    static void fyll(db::Tilkobling& db) {
        db::Transaksjon tx(db);
        db.kjorSkript(R"(
            INSERT INTO firma (navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon,
                               bankkonto, regnskapsaar_start)
              VALUES ('Benk Regnskap ENK', '987654321', 'Storgata 1', '0150', 'Oslo', 'benk@example.no',
                      '22 33 44 55', '1234.56.78901', '2025-01-01');
        )");
        db.kjorSkript(sql("storbok_kontoer.sql"));
        db.kjorSkript(bilagFor(2026, 347000) + bilagFor(2025, 100000));
        db.kjorSkript(sql("storbok_linjer.sql"));
        tx.commit();
        db.kjorSkript("ANALYZE");
    }

public:
    static app::Oppsett oppsett(const std::filesystem::path& mappe) {
        app::Oppsett o;
        o.dataMappe = grunn::DataMappe::fra(mappe.string(), std::nullopt);
        o.fastTid = grunn::klokke::lesIso("2026-06-15T10:00:00.000Z");
        return o;
    }

private:
    std::filesystem::path mappe_;
    app::Kontekst kontekst_;
    commands::Register register_ = commands::byggRegister();
};

// An empty book in a data folder of its own, for an import to fill.
class Tombok {
public:
    Tombok() : mappe_(nyTempmappe("brakvo-tombok-")), kontekst_(Storbok::oppsett(mappe_)) {}
    ~Tombok() {
        std::error_code ec;
        std::filesystem::remove_all(mappe_, ec);
    }
    app::Kontekst& kontekst() { return kontekst_; }

private:
    std::filesystem::path mappe_;
    app::Kontekst kontekst_;
};

}  // namespace brakvo::bench
