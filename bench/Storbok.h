#pragma once
// A large synthetic book for the report and export benchmarks, in a data folder of its own so
// that the commands find it as the program's database: one year (2026) of 347 000 posted vouchers
// with three lines each (a revenue or cost account, its VAT, the bank on four vouchers in seven,
// else receivables or payables) over 60 accounts, plus drafts and trashed vouchers that must be
// skipped, and a year (2025) of 100 000 posted vouchers for the SAF-T export and import.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Kontekst.h"
#include "commands/Kommandoregister.h"

namespace brakvo::bench {

// The process's peak resident set since the last reset, in MB; a reset makes the next figure
// that of the work measured after it alone.
inline void nullstillToppminne() { std::ofstream("/proc/self/clear_refs") << "5"; }
inline double toppminneMb() {
    std::ifstream status("/proc/self/status");
    std::string linje;
    while (std::getline(status, linje))
        if (linje.rfind("VmHWM:", 0) == 0) return std::stod(linje.substr(6)) / 1024.0;
    return 0;
}

class Storbok {
public:
    Storbok() : mappe_(nyMappe()), kontekst_(oppsett(mappe_)) { fyll(*kontekst_.database().leie()); }
    ~Storbok() {
        std::error_code ec;
        std::filesystem::remove_all(mappe_, ec);
    }

    app::Kontekst& kontekst() { return kontekst_; }
    // A command as the bridge runs it.
    commands::Svar utfor(std::string_view navn, const commands::Json& args) {
        return commands::utfor(register_, kontekst_, navn, args);
    }

    static constexpr const char* kBilag = R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %ANTALL%)
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet,
                           postert_tidspunkt, slettet_tidspunkt)
        SELECT i || '-%AAR%', i, %AAR%, printf('%AAR%-%02d-%02d', 1 + i % 12, 1 + i % 28), 'Bilag ' || i,
               CASE WHEN i % 53 = 0 THEN 0 ELSE 1 END, '%AAR%-01-01T08:00:00.000Z', '%AAR%-01-02T08:00:00.000Z',
               CASE WHEN i % 53 = 26 THEN '%AAR%-06-01T00:00:00.000Z' END
        FROM n;)";

private:
    static std::string bilagFor(int aar, int antall) {
        std::string s = kBilag;
        for (auto [fra, til] :
             {std::pair<std::string, std::string>{"%AAR%", std::to_string(aar)}, {"%ANTALL%", std::to_string(antall)}})
            for (std::size_t p; (p = s.find(fra)) != std::string::npos;) s.replace(p, fra.size(), til);
        return s;
    }

    static void fyll(db::Tilkobling& db) {
        db::Transaksjon tx(db);
        db.kjorSkript(R"(
            DELETE FROM konto;
            INSERT INTO firma (navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon,
                               bankkonto, regnskapsaar_start)
              VALUES ('Benk Regnskap ENK', '987654321', 'Storgata 1', '0150', 'Oslo', 'benk@example.no',
                      '22 33 44 55', '1234.56.78901', '2025-01-01');
            INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo) VALUES
              (1500, 'Kundefordringer', 1, '0'), (1920, 'Bankinnskudd', 1, '250000'),
              (2050, 'Annen egenkapital', 2, '-250000'), (2400, 'Leverandørgjeld', 2, '0'),
              (2700, 'Utgående MVA', 2, '0'), (2710, 'Inngående MVA', 2, '0'),
              (3000, 'Salgsinntekt', 3, '0'), (8050, 'Renteinntekt', 8, '0');
            WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 51)
            INSERT INTO konto (nummer, navn, klasse) SELECT 4000 + i * 50, 'Kostnad ' || i, 4 + i / 13 FROM n;
        )");
        db.kjorSkript(bilagFor(2026, 347000) + bilagFor(2025, 100000));
        db.kjorSkript(R"(
            -- Net amount in øre; sales on every fifth voucher, costs on the others, 25 % VAT.
            CREATE TEMP TABLE beloep AS
              SELECT id AS bilag_id, 100 + abs(random()) % 2000000 AS netto, sekvensnummer AS s FROM bilag;
            CREATE TEMP TABLE kontoer AS SELECT nummer, id FROM konto;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse, mva_kode)
              SELECT bilag_id,
                     (SELECT id FROM kontoer WHERE nummer = CASE WHEN s % 5 = 0 THEN 3000 ELSE 4000 + (s % 52) * 50 END),
                     CASE WHEN s % 5 = 0 THEN '0' ELSE printf('%d.%02d', netto / 100, netto % 100) END,
                     CASE WHEN s % 5 = 0 THEN printf('%d.%02d', netto / 100, netto % 100) ELSE '0' END,
                     'Linje', CASE WHEN s % 5 = 0 THEN 3 ELSE 1 END FROM beloep;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
              SELECT bilag_id, (SELECT id FROM kontoer WHERE nummer = CASE WHEN s % 5 = 0 THEN 2700 ELSE 2710 END),
                     CASE WHEN s % 5 = 0 THEN '0' ELSE printf('%d.%02d', netto / 400, (netto / 4) % 100) END,
                     CASE WHEN s % 5 = 0 THEN printf('%d.%02d', netto / 400, (netto / 4) % 100) ELSE '0' END,
                     'MVA' FROM beloep;
            INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
              SELECT bilag_id,
                     (SELECT id FROM kontoer WHERE nummer = CASE WHEN s % 7 < 4 THEN 1920 WHEN s % 5 = 0 THEN 1500 ELSE 2400 END),
                     CASE WHEN s % 5 = 0 THEN printf('%d.%02d', (netto + netto / 4) / 100, (netto + netto / 4) % 100) ELSE '0' END,
                     CASE WHEN s % 5 = 0 THEN '0' ELSE printf('%d.%02d', (netto + netto / 4) / 100, (netto + netto / 4) % 100) END,
                     'Motpost' FROM beloep;
            DROP TABLE beloep;
            DROP TABLE kontoer;
        )");
        tx.commit();
        db.kjorSkript("ANALYZE");
    }

public:
    static std::filesystem::path nyMappe() {
        std::random_device rd;
        auto mappe = std::filesystem::temp_directory_path() / ("brakvo-storbok-" + std::to_string(rd()));
        std::filesystem::create_directories(mappe);
        return mappe;
    }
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
    Tombok() : mappe_(Storbok::nyMappe()), kontekst_(Storbok::oppsett(mappe_)) {}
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
