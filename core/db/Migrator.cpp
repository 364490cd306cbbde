#include "db/Migrator.h"

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace brakvo::db {
namespace {

const std::string kTabell = kMigrasjonsTabell;

// Versions that rebuild tables other tables refer to. They run with foreign keys off: with them
// on, DROP TABLE would cascade into the referring rows (hours, quote lines) and empty their
// links. The check before commit then covers every reference to or from the rebuilt tables.
const std::map<std::int64_t, std::set<std::string>> kOmbygginger = {
    {18, {"prosjekter", "tilbud"}},
};

std::string tall(std::int64_t v) { return std::to_string(v); }

bool harHistorikkTabell(Tilkobling& db) {
    return db.hentEn("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1", {kTabell}).has_value();
}

// A file that already holds tables but none of our history was made by something else; migrating
// over it would mix two schemas. It is left exactly as it is.
void avvisFremmedDatabase(Tilkobling& db) {
    if (harHistorikkTabell(db) && db.hentEn("SELECT 1 FROM \"" + kTabell + "\" LIMIT 1").has_value()) return;
    auto tabell = db.hentEn(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND name <> $1 LIMIT 1",
        {kTabell});
    if (!tabell) return;
    throw MigreringsFeil("Databasefilen \"" + db.fil().string() +
                             "\" inneholder allerede tabeller, men ingen migreringshistorikk fra Brakvo. "
                             "Den er laget av et annet program eller en annen utgave, og den blir ikke "
                             "endret. Flytt filen bort for å starte med en ny database; bilagene kan "
                             "hentes inn med SAF-T-import.",
                         "fremmed_database");
}

void opprettHistorikk(Tilkobling& db) {
    db.kjorSkript("CREATE TABLE IF NOT EXISTS \"" + kTabell +
                  "\" (\n"
                  "    version BIGINT PRIMARY KEY,\n"
                  "    description TEXT NOT NULL,\n"
                  "    installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                  "    success BOOLEAN NOT NULL,\n"
                  "    checksum BLOB NOT NULL,\n"
                  "    execution_time BIGINT NOT NULL\n"
                  ");");
}

// Foreign keys stay off only for the rebuild and come back on whatever happens.
class FremmednoklerAv {
public:
    explicit FremmednoklerAv(Tilkobling& db) : db_(db) { db_.kjorSkript("PRAGMA foreign_keys = OFF;"); }
    ~FremmednoklerAv() {
        try {
            db_.kjorSkript("PRAGMA foreign_keys = ON;");
        } catch (...) {
            // Only fails on a broken connection, which the caller's next statement reports.
        }
    }
    FremmednoklerAv(const FremmednoklerAv&) = delete;
    FremmednoklerAv& operator=(const FremmednoklerAv&) = delete;

private:
    Tilkobling& db_;
};

void sjekkFremmednokler(Tilkobling& db, const std::set<std::string>& ombygd) {
    for (const auto& rad : db.hent("PRAGMA foreign_key_check")) {
        const std::string barn = rad.tekst("table");
        const std::string forelder = rad.tekst("parent");
        if (!ombygd.count(barn) && !ombygd.count(forelder)) continue;
        throw std::runtime_error("FOREIGN KEY constraint failed: " + barn + " rad " + rad.tekst("rowid") +
                                 " viser til en rad i " + forelder + " som ikke finnes");
    }
}

void anvend(Tilkobling& db, const Migrasjon& m) {
    const auto start = std::chrono::steady_clock::now();
    try {
        auto ombygging = kOmbygginger.find(m.versjon);
        std::optional<FremmednoklerAv> av;
        if (ombygging != kOmbygginger.end()) av.emplace(db);  // must be set outside the transaction
        Transaksjon t(db);
        db.kjorSkript(m.sql);
        if (ombygging != kOmbygginger.end()) sjekkFremmednokler(db, ombygging->second);
        db.kjor("INSERT INTO \"" + kTabell +
                    "\" (version, description, success, checksum, execution_time) "
                    "VALUES ($1, $2, TRUE, $3, -1)",
                {m.versjon, m.beskrivelse, migrasjonsChecksum(m.sql)});
        t.commit();
    } catch (const std::exception& e) {
        throw MigreringsFeil("while executing migration " + tall(m.versjon) + ": " + e.what(), "kjoring");
    }
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    // The migration is committed; a failure here still fails the load, as the history is incomplete.
    db.kjor("UPDATE \"" + kTabell + "\" SET execution_time = $1 WHERE version = $2",
            {static_cast<std::int64_t>(ns), m.versjon});
}

}  // namespace

void migrer(Tilkobling& db, const std::vector<Migrasjon>& liste, const FoerMigrering& foer) {
    avvisFremmedDatabase(db);
    opprettHistorikk(db);

    if (auto delvis =
            db.hentEn("SELECT version FROM \"" + kTabell + "\" WHERE success = FALSE ORDER BY version LIMIT 1"))
        throw MigreringsFeil("migration " + tall(delvis->heltall("version")) +
                                 " is partially applied; fix and remove row from `" + kTabell + "` table",
                             "delvis");

    std::map<std::int64_t, Blob> registrert;
    for (const auto& rad : db.hent("SELECT version, checksum FROM \"" + kTabell + "\" ORDER BY version")) {
        const Verdi& sum = rad.verdi("checksum");
        registrert[rad.heltall("version")] = std::holds_alternative<Blob>(sum) ? std::get<Blob>(sum) : Blob{};
    }
    std::map<std::int64_t, const Migrasjon*> iLista;
    for (const auto& m : liste) iLista[m.versjon] = &m;
    for (const auto& [versjon, sum] : registrert)
        if (!iLista.count(versjon))
            throw MigreringsFeil(
                "migration " + tall(versjon) + " was previously applied but is missing in the resolved migrations",
                "mangler");

    // Every recorded checksum is checked before anything is applied, so a refusal changes nothing.
    std::vector<const Migrasjon*> ventende;
    for (const auto& [versjon, m] : iLista) {
        auto r = registrert.find(versjon);
        if (r == registrert.end()) {
            ventende.push_back(m);
        } else if (r->second != migrasjonsChecksum(m->sql)) {
            throw MigreringsFeil("migration " + tall(versjon) + " was previously applied but has been modified",
                                 "endret");
        }
    }
    if (ventende.empty()) return;
    if (foer && !registrert.empty()) foer(registrert.rbegin()->first);
    for (const Migrasjon* m : ventende) anvend(db, *m);
}

}  // namespace brakvo::db
