#include "app/Gjenopprettingsfil.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/DatabaseKopier.h"
#include "app/Skjemasammenligning.h"
#include "db/Leseindekser.h"
#include "db/Migrasjoner.h"
#include "db/Migrator.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Tekst.h"

namespace brakvo::app {

namespace fs = std::filesystem;

namespace {

std::string tall(std::int64_t v) { return std::to_string(v); }

[[noreturn]] void avvis(const std::string& grunn) {
    throw grunn::BrakvoFeil("Kopien kan ikke gjenopprettes: " + grunn + " Databasen er urørt.", "ugyldig_kopi");
}

int sidestorrelse(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int n = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

// Closes what it opened, whatever happens in between.
struct Sqlite {
    sqlite3* db = nullptr;
    sqlite3_backup* b = nullptr;
    ~Sqlite() {
        if (b) sqlite3_backup_finish(b);
        sqlite3_close_v2(db);
    }
};

[[noreturn]] void sqliteFeil(sqlite3* db, int rc, const std::string& hva) {
    throw grunn::BrakvoFeil(hva + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

}  // namespace

Arbeidskopi::Arbeidskopi(const fs::path& live) {
    std::string mal = live.string() + kArbeidskopiEndelse + "-XXXXXX";
    const int fd = ::mkstemp(mal.data());
    if (fd < 0) throw grunn::BrakvoFeil("Kunne ikke lage arbeidskopi ved siden av " + live.string() + ".");
    ::close(fd);
    sti_ = mal;
}

Arbeidskopi::~Arbeidskopi() {
    std::error_code ec;
    for (const char* endelse : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(sti_.string() + endelse), ec);
}

void sjekkOgOppgraderKopi(db::Tilkobling& kopi) {
    // Phase 1 — a file SQLite reads whole and finds sound.
    std::string integritet;
    try {
        integritet = kopi.hentEn("PRAGMA integrity_check")->tekst("integrity_check");
    } catch (const db::SqlFeil& e) {
        avvis(std::string("filen er ikke en lesbar database (") + e.what() + ").");
    }
    if (integritet != "ok") avvis("filen er skadet (integritetssjekken fant: " + integritet + ").");

    // Phase 2 — our migration history, none newer than this version knows.
    const std::string historikk = std::string("\"") + db::kMigrasjonsTabell + "\"";
    std::optional<std::int64_t> nivaa;
    if (kopi.hentEn("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1",
                    {std::string(db::kMigrasjonsTabell)}))
        nivaa = kopi.hentEn("SELECT MAX(version) AS v FROM " + historikk)->valgfrittHeltall("v");
    if (!nivaa) avvis("filen er ikke en Brakvo-database (den har ingen migreringshistorikk fra Brakvo).");
    if (*nivaa > db::kSisteMigrasjon)
        avvis("kopien er fra en nyere app-versjon (skjema " + tall(*nivaa) + " > " + tall(db::kSisteMigrasjon) +
              "). Oppdater appen før du gjenoppretter.");
    try {
        db::migrer(kopi, db::migrasjoner());
    } catch (const db::MigreringsFeil& e) {
        avvis(std::string("migreringshistorikken er ikke denne app-versjonens (") + e.what() + ").");
    }

    // Phase 3 — exactly the schema this version makes, the core's read indexes included (a copy
    // made before they existed gets them here, as the live file does at load).
    db::opprettLeseindekser(kopi);
    if (const auto avvik = skjemaavvik(kopi); !avvik.empty()) avvis(grunn::sammenfoyd(avvik, " "));
}

void tilpassSidestorrelse(db::Tilkobling& kopi, const fs::path& live) {
    std::error_code ec;
    if (!fs::exists(live, ec)) return;
    Sqlite l;
    if (sqlite3_open_v2(live.c_str(), &l.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return;
    const int maal = sidestorrelse(l.db);
    if (maal == 0 || maal == sidestorrelse(kopi.raa())) return;
    kopi.kjorSkript("PRAGMA journal_mode = DELETE; PRAGMA page_size = " + std::to_string(maal) + "; VACUUM;");
}

bool erSkadetDatabasefil(const fs::path& fil) {
    std::error_code ec;
    if (!fs::exists(fil, ec)) return false;
    Sqlite db;
    int rc = sqlite3_open_v2(fil.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db.db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

fs::path leggInnIDatabasefil(Kontekst& k, const fs::path& arbeid) {
    const fs::path live = databaseFilSti(k);
    std::error_code ec;
    bool fantes = fs::exists(live, ec);
    fs::path sikkerhetskopi;
    if (fantes && erSkadetDatabasefil(live)) {
        // A damaged file takes no pages: it is kept as found in the safety copy, and a new file
        // takes its place, with no log of the old one beside it.
        sikkerhetskopi = lagSikkerhetskopi(k);
        for (const char* endelse : {"", "-wal", "-shm"}) fs::remove(live.string() + endelse, ec);
        fantes = false;
    } else if (!fantes) {
        // Without a live file there is nothing to keep, but the caller still gets the path it would have.
        sikkerhetskopi = lagSikkerhetskopi(k);
    }
    Sqlite kilde, maal;
    int rc = sqlite3_open_v2(arbeid.c_str(), &kilde.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) sqliteFeil(kilde.db, rc, "Kunne ikke åpne arbeidskopien");
    fs::create_directories(live.parent_path());
    rc = sqlite3_open_v2(live.c_str(), &maal.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) sqliteFeil(maal.db, rc, "Kunne ikke åpne databasefilen");
    ::chmod(live.c_str(), S_IRUSR | S_IWUSR);
    sqlite3_busy_timeout(maal.db, 5000);

    // A file in write-ahead logging takes pages of its own size only (see `tilpassSidestorrelse`).
    if (fantes && sidestorrelse(kilde.db) != sidestorrelse(maal.db))
        throw grunn::BrakvoFeil("Kopien har en annen sidestørrelse enn databasen og kan ikke legges inn.");

    // Phase 1 — the live file's write lock: a step of no pages takes it and keeps it until the end.
    maal.b = sqlite3_backup_init(maal.db, "main", kilde.db, "main");
    if (!maal.b) sqliteFeil(maal.db, sqlite3_errcode(maal.db), "Kunne ikke starte gjenopprettingen");
    rc = sqlite3_backup_step(maal.b, 0);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw grunn::BrakvoFeil("Databasen er i bruk av et annet program som skriver. Prøv igjen om litt.");
    if (rc != SQLITE_OK && rc != SQLITE_DONE) sqliteFeil(maal.db, rc, "Kunne ikke låse databasen");

    // Phase 2 — the safety copy, read beside the lock: every commit of every process is in it.
    if (fantes) sikkerhetskopi = lagSikkerhetskopi(k);

    // Phase 3 — every page, in one step, committed at its end.
    rc = sqlite3_backup_step(maal.b, -1);
    if (rc != SQLITE_DONE) sqliteFeil(maal.db, rc, "Kunne ikke skrive den gjenopprettede databasen");
    rc = sqlite3_backup_finish(maal.b);
    maal.b = nullptr;
    if (rc != SQLITE_OK) sqliteFeil(maal.db, rc, "Kunne ikke skrive den gjenopprettede databasen");
    return sikkerhetskopi;
}

}  // namespace brakvo::app
