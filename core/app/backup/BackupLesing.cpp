// The reading of a backup archive, which trusts nothing in it: the bounds of the whole archive,
// every entry unpacked once (so damaged data is found before a restore is offered), and the two
// JSON files parsed with a depth limit and held to the shape this program writes.
#include "app/backup/BackupArkiv.h"
#include "grunn/JsonLesing.h"

namespace brakvo::backup {

namespace fs = std::filesystem;

namespace {

// Sized for the books of one owner with room to spare; an entry is held in memory whole.
const zip::Utpakkingsgrenser kGrenser{.maksPerFil = 1ull << 30, .maksTotalt = 4ull << 30};

[[noreturn]] void uventetInfo(const std::string& felt) {
    throw BackupFormatFeil("backup-info.json har uventet format (" + felt + ").");
}

bool erHeltall(const OJson& v) { return v.is_number_integer(); }

// A column's value as the dump writes one: null, a number, a text, a flag, or a BLOB as the list
// of its byte values. Anything else (an object, a nested list) is not a value of a column.
bool erKolonneverdi(const OJson& v) {
    return v.is_null() || v.is_number() || v.is_string() || v.is_boolean() || erBytes(v);
}

// Every table a list of rows, every row an object of column values.
void sjekkDump(const OJson& dump) {
    if (!dump.is_object()) throw BackupFormatFeil("database.json har uventet format.");
    for (const auto& [tabell, rader] : dump.items()) {
        if (!rader.is_array())
            throw BackupFormatFeil("database.json har uventet format: «" + tabell + "» er ikke en liste av rader.");
        for (const auto& rad : rader) {
            if (!rad.is_object())
                throw BackupFormatFeil("database.json har uventet format: en rad i «" + tabell +
                                       "» er ikke et objekt.");
            for (const auto& [kolonne, verdi] : rad.items())
                if (!erKolonneverdi(verdi))
                    // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, on the way out
                    throw BackupFormatFeil("database.json har uventet format: «" + tabell + "." + kolonne +
                                           "» har en verdi som ikke kan lagres i en kolonne.");
        }
    }
}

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
        case A::ugyldig:
            break;
    }
    throw BackupFormatFeil("Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?");
}

}  // namespace

const zip::Utpakkingsgrenser& backupGrenser() { return kGrenser; }

LestBackup lesBackupZip(const fs::path& sti) {
    LestBackup b;
    b.arkiv = sti;
    std::optional<std::string> database, info;
    try {
        // Attachments are unpacked to check their data and let go; the invoice PDFs are only counted.
        zip::lesZip(
            sti, kGrenser,
            [&](const std::string& navn) {
                if (!navn.starts_with(kFakturaMappe)) return true;
                ++b.antallFakturaPdf;
                return false;
            },
            [&](const std::string& navn, std::string data) {
                const std::string_view n = navn;
                if (n == kDatabaseJson)
                    database = std::move(data);
                else if (n == kBackupInfoJson)
                    info = std::move(data);
                else if (n.starts_with(kVedleggMappe))
                    b.vedlegg[std::string(n.substr(kVedleggMappe.size()))] = data.size();
                else if (n.starts_with(kSaftMappe))
                    b.safT[std::string(n.substr(kSaftMappe.size()))] = std::move(data);
            });
    } catch (const zip::ZipFeil& e) {
        zipFeil(e);
    }

    if (!database) throw BackupFormatFeil("Mangler database.json — dette ser ikke ut som en Brakvo-backup.");
    if (!info) throw BackupFormatFeil("Mangler backup-info.json (metadata).");
    auto dump = grunn::lesOrdnetJson(*database);
    if (!dump) throw BackupFormatFeil("database.json er ødelagt (ugyldig JSON).");
    database.reset();
    sjekkDump(*dump);
    b.databaseDump = std::move(*dump);
    auto metadata = grunn::lesOrdnetJson(*info);
    if (!metadata) throw BackupFormatFeil("backup-info.json er ødelagt (ugyldig JSON).");
    sjekkInfo(*metadata);
    b.metadata = std::move(*metadata);
    return b;
}

}  // namespace brakvo::backup
