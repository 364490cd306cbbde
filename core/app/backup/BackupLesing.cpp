// The reading of a backup archive, which trusts nothing in it: the bounds of the whole archive,
// every entry unpacked once (so damaged data is found before a restore is offered), the metadata
// parsed with a depth limit, and "database.json" read as a stream, row by row, held to the shape
// this program writes and summed up by table.
#include "app/backup/BackupArkiv.h"
#include "app/backup/Dumplesing.h"
#include "grunn/JsonLesing.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

// Sized for the books of one owner with room to spare. Only the metadata is held whole, within
// its own bound; every other entry is read as a stream.
const zip::Utpakkingsgrenser kGrenser{.maksPerFil = 1ull << 30, .maksTotalt = 4ull << 30};
constexpr std::uint64_t kMaksInfo = 64ull << 20;
// Columns a table of the dump may name in all its rows together.
constexpr std::size_t kMaksKolonnerPerTabell = 1000;

[[noreturn]] void uventetInfo(const std::string& felt) {
    throw BackupFormatFeil("backup-info.json har uventet format (" + felt + ").");
}

bool erHeltall(const OJson& v) { return v.is_number_integer(); }

// The fields this program writes, each of its own type when present; older archives may lack some.
void sjekkInfo(const OJson& info) {
    if (!info.is_object()) throw BackupFormatFeil("backup-info.json har uventet format.");
    auto felt = [&](const char* navn) -> const OJson* {
        auto it = info.find(navn);
        return it == info.end() ? nullptr : &*it;
    };
    for (const char* navn : {"generertDato", "appVersjon"})
        if (const auto* v = felt(navn); v && !v->is_string()) uventetInfo(navn);
    for (const char* navn : {"antallBilag", "antallFakturaer", "antallVedlegg", "migrasjonsnivaa"})
        if (const auto* v = felt(navn); v && (!erHeltall(*v) || v->get<std::int64_t>() < 0)) uventetInfo(navn);
    auto liste = [&](const char* navn, const auto& godtar) {
        if (const auto* v = felt(navn)) {
            if (!v->is_array()) uventetInfo(navn);
            for (const auto& e : *v)
                if (!godtar(e)) uventetInfo(navn);
        }
    };
    liste("regnskapsaar", erHeltall);
    liste("tabeller", [](const OJson& e) { return e.is_string(); });
    liste("utelatt", [](const OJson& e) { return e.is_string(); });
    liste("ugyldigeTekster", [](const OJson& e) {
        return e.is_object() && e.contains("tabell") && e["tabell"].is_string() && e.contains("kolonne") &&
               e["kolonne"].is_string() && e.contains("rad") && erHeltall(e["rad"]);
    });
    liste("korrupteVedlegg", [](const OJson& e) {
        if (!e.is_object()) return false;
        for (const auto& [k, v] : e.items())
            if (!(k == "id" ? erHeltall(v) : v.is_string())) return false;
        return true;
    });
}

[[noreturn]] void zipFeil(const zip::ZipFeil& e) {
    const std::string mb = " MB";
    using A = zip::ZipFeil::Art;
    switch (e.art()) {
        case A::farligNavn:
            throw BackupFormatFeil("Backupen har et ugyldig filnavn: «" + e.navn() +
                                   "» (absolutt sti eller «..»). Filen er avvist.");
        case A::forStorFil:
            throw BackupFormatFeil("«" + e.navn() + "» i backupen er for stor (over " +
                                   std::to_string(kGrenser.maksPerFil >> 20) + mb + " utpakket). Filen er avvist.");
        case A::forStorTotalt:
            throw BackupFormatFeil("Backupen er for stor (over " + std::to_string(kGrenser.maksTotalt >> 20) + mb +
                                   " utpakket). Filen er avvist.");
        case A::forHoytForhold:
            if (e.navn().empty())
                throw BackupFormatFeil("Backupen pakkes ut til mer enn " + std::to_string(kGrenser.maksForhold) +
                                       " ganger sin pakkede størrelse. Filen er avvist.");
            throw BackupFormatFeil("«" + e.navn() + "» i backupen pakkes ut til mer enn " +
                                   std::to_string(kGrenser.maksForhold) +
                                   " ganger sin pakkede størrelse. Filen er avvist.");
        case A::forMangeOppforinger:
            throw BackupFormatFeil("Backupen har for mange filer (over " + std::to_string(kGrenser.maksOppforinger) +
                                   "). Filen er avvist.");
        case A::ugyldig:
            break;
    }
    throw BackupFormatFeil("Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?");
}

// The summary of each table as its rows go by; a file naming more columns than any table has
// is not a dump of the books.
Dumpmottaker summering(std::vector<Dumptabell>& tabeller) {
    return {
        [&](const std::string& t) {
            tabeller.push_back({t, 0, {}});
        },
        [&](const std::string&, OJson& rad) {
            auto& t = tabeller.back();
            ++t.rader;
            for (const auto& [k, _] : rad.items()) t.kolonner.insert(k);
            if (t.kolonner.size() > kMaksKolonnerPerTabell)
                throw BackupFormatFeil("database.json har uventet format: «" + t.navn + "» har for mange kolonner.");
        }};
}

}  // namespace

const zip::Utpakkingsgrenser& backupGrenser() { return kGrenser; }

LestBackup lesBackupZip(const fs::path& sti) {
    LestBackup b;
    b.arkiv = sti;
    bool database = false;
    std::optional<std::string> info;
    std::optional<BackupFormatFeil> dumpfeil;
    try {
        // Attachments are unpacked to check their data and let go; the invoice PDFs are only counted.
        zip::lesZip(
            sti, kGrenser,
            [&](const std::string& navn) {
                if (!navn.starts_with(kFakturaMappe)) return true;
                ++b.antallFakturaPdf;
                return false;
            },
            [&](const std::string& navn, std::istream& inn) {
                const std::string_view n = navn;
                auto storrelse = [&] {
                    std::uint64_t antall = 0;
                    char buf[1 << 16];
                    while (inn.read(buf, sizeof buf) || inn.gcount() > 0)
                        antall += static_cast<std::uint64_t>(inn.gcount());
                    return antall;
                };
                if (n == kDatabaseJson) {
                    database = true;
                    // Its form is judged once the archive as a whole is known to be sound.
                    try {
                        lesDump(inn, summering(b.tabeller));
                    } catch (const BackupFormatFeil& e) {
                        dumpfeil = e;
                    }
                } else if (n == kBackupInfoJson) {
                    std::string tekst;
                    char buf[1 << 16];
                    while (inn.read(buf, sizeof buf) || inn.gcount() > 0) {
                        tekst.append(buf, static_cast<std::size_t>(inn.gcount()));
                        if (tekst.size() > kMaksInfo) throw BackupFormatFeil("backup-info.json er for stor.");
                    }
                    info = std::move(tekst);
                } else if (n.starts_with(kVedleggMappe)) {
                    b.vedlegg[std::string(n.substr(kVedleggMappe.size()))] = storrelse();
                } else if (n.starts_with(kSaftMappe)) {
                    b.safT[std::string(n.substr(kSaftMappe.size()))] = storrelse();
                }
            });
    } catch (const zip::ZipFeil& e) {
        zipFeil(e);
    }

    if (!database) throw BackupFormatFeil("Mangler database.json — dette ser ikke ut som en Brakvo-backup.");
    if (!info) throw BackupFormatFeil("Mangler backup-info.json (metadata).");
    if (dumpfeil) throw *dumpfeil;
    auto metadata = grunn::lesOrdnetJson(*info);
    if (!metadata) throw BackupFormatFeil("backup-info.json er ødelagt (ugyldig JSON).");
    sjekkInfo(*metadata);
    b.metadata = std::move(*metadata);
    return b;
}

void lesDumpRader(const LestBackup& backup, const std::function<void(const std::string&, OJson&)>& hver) {
    try {
        zip::ZipLeser(backup.arkiv).les(kDatabaseJson, kGrenser.maksPerFil, [&](std::istream& inn) {
            lesDump(inn, {{}, hver});
        });
    } catch (const zip::ZipFeil& e) {
        zipFeil(e);
    }
}

}  // namespace brakvo::backup
