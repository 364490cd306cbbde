// The migrator's refusals, failed migrations and retries, foreign files and stale journal files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "db/Migrasjoner.h"
#include "db/Migrator.h"
#include "db/SqlTjeneste.h"
#include "support/Filer.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::byggDatabase;
using brakvo::test::lastFil;
using brakvo::test::lesFil;
using brakvo::test::TempMappe;

namespace {

// Drives the loading of a database into its refusals and failures, and checks both the message and
// what is left on disk. Several tests build a file, alter its history table and then call migrer
// on a connection or lastFil on the path. tilstand, feiltekst and antallFiler turn the outcome
// into values that can be compared before and after. The later tests start from what may lie at
// the path already: a foreign database, a file of zero bytes, journal files without their
// database, or no folder at all.
const std::string kHistorikk = std::string("\"") + kMigrasjonsTabell + "\"";

// Everything a refusal must leave alone: the schema and the history rows.
std::string tilstand(Tilkobling& db) {
    // The history is read with all its columns, so a rewritten checksum or time counts as a change
    // just as a new row does.
    std::string s;
    for (const auto& r : db.hent("SELECT type, name, sql FROM sqlite_master ORDER BY name"))
        s += r.tekst("type") + " " + r.tekst("name") + " " + r.tekst("sql") + "\n";
    for (const auto& r : db.hent("SELECT * FROM " + kHistorikk + " ORDER BY version"))
        for (std::size_t i = 0; i < r.antall(); ++i) s += Rad(r).tekst(r.kolonner()[i]) + "|";
    return s;
}

// Returns the message of what f throws. When nothing is thrown it returns a text that matches no
// expected message, so a missing refusal fails the comparison and is readable in the output.
std::string feiltekst(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(ingen feil)";
}

// Counts the direct entries of the folder, journal files included; the empty braces become the end
// iterator.
std::size_t antallFiler(const std::filesystem::path& mappe) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(mappe), {}));
}

// One way to spoil a complete history, with the exact message both entry points must then give.
struct Avvisning {
    const char* navn;
    std::function<void(Tilkobling&)> endring;  // made to a file at the last version
    std::string melding;
};

}  // namespace

TEST(Migrator, RefusesAHistoryThatDoesNotMatchTheBuiltInListAndChangesNothing) {
    const std::string tabell = kMigrasjonsTabell;
    // The last case marks both 9 and 7 as unfinished and expects the message to name 7, so the
    // lowest such version is the one reported.
    const std::vector<Avvisning> tilfeller = {
        {"endret sjekksum",
         [](Tilkobling& db) { db.kjor("UPDATE " + kHistorikk + " SET checksum = x'00' WHERE version = 5"); },
         "migration 5 was previously applied but has been modified"},
        {"samme tekst med LF i stedet for CR LF",
         [](Tilkobling& db) {
             // Erasing the CR leaves p on the LF, so the next search goes on from there. The SQL
             // means the same afterwards, but the checksum is over the bytes, and the migration
             // counts as modified.
             std::string lf = migrasjon(3).sql;
             for (auto p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n", p)) lf.erase(p, 1);
             db.kjor("UPDATE " + kHistorikk + " SET checksum = $1 WHERE version = 3", {migrasjonsChecksum(lf)});
         },
         "migration 3 was previously applied but has been modified"},
        {"versjon fra et nyere program",
         [](Tilkobling& db) {
             db.kjor("INSERT INTO " + kHistorikk +
                         " (version, description, success, checksum, execution_time) VALUES ($1, 'ny', 1, x'00', 1)",
                     {kSisteMigrasjon + 1});
         },
         "migration " + std::to_string(kSisteMigrasjon + 1) +
             " was previously applied but is missing in the resolved migrations"},
        {"halvveis anvendt",
         [](Tilkobling& db) { db.kjor("UPDATE " + kHistorikk + " SET success = 0 WHERE version IN (9, 7)"); },
         "migration 7 is partially applied; fix and remove row from `" + tabell + "` table"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // A folder for each case, so that one alteration does not carry over into the next.
        TempMappe mappe;
        const auto fil = mappe.sti() / "brakvo.db";
        byggDatabase(fil, kSisteMigrasjon);
        auto db = Tilkobling::aapne(fil);
        t.endring(*db);
        const std::string foer = tilstand(*db);
        // Counted after the alteration and while db is open, so journal files of this connection
        // are in both numbers and only a new file, such as a copy, makes a difference.
        const std::size_t filerFoer = antallFiler(mappe.sti());

        EXPECT_EQ(feiltekst([&] { migrer(*db, migrasjoner()); }), t.melding);
        EXPECT_EQ(feiltekst([&] { lastFil(fil); }), t.melding);
        EXPECT_EQ(tilstand(*db), foer);
        EXPECT_EQ(antallFiler(mappe.sti()), filerFoer) << "ingen kopi når ingenting skal migreres";
    }
}

// Checking and applying in one pass would run version 20 before reaching the bad checksum of 22.
// The whole history must therefore be compared first, and the row for 20 must still be missing
// after the refusal.
TEST(Migrator, ARecordedVersionAfterAPendingOneIsCheckedBeforeAnythingIsApplied) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, kSisteMigrasjon);
    auto db = Tilkobling::aapne(fil);
    // Version 20 missing from the history, version 22's checksum wrong: 20 must not be applied.
    db.get()->kjor("DELETE FROM " + kHistorikk + " WHERE version = 20");
    db->kjor("UPDATE " + kHistorikk + " SET checksum = x'01' WHERE version = 22");
    EXPECT_EQ(feiltekst([&] { migrer(*db, migrasjoner()); }),
              "migration 22 was previously applied but has been modified");
    EXPECT_FALSE(db->hentEn("SELECT 1 FROM " + kHistorikk + " WHERE version = 20"));
}

TEST(Migrator, AFailingStatementRollsBackItsOwnMigrationOnlyAndCanBeRetried) {
    TempMappe mappe;
    auto db = Tilkobling::aapne(mappe.sti() / "brakvo.db");
    std::vector<Migrasjon> liste(migrasjoner().begin(), migrasjoner().begin() + 3);
    // The first statement succeeds and the second fails, so the table halv exists for a moment and
    // is gone afterwards only if the migration's transaction is rolled back.
    liste.push_back({4, "ødelagt", "CREATE TABLE halv (a TEXT);\r\nINSERT INTO finnes_ikke VALUES (1);\r\n"});

    try {
        migrer(*db, liste);
        FAIL() << "migreringen skulle feile";
    } catch (const MigreringsFeil& e) {
        EXPECT_EQ(std::string(e.what()), "while executing migration 4: no such table: finnes_ikke");
        EXPECT_EQ(e.kode(), "kjoring");
    }
    EXPECT_FALSE(db->hentEn("SELECT 1 FROM sqlite_master WHERE name = 'halv'"));
    EXPECT_EQ(db->hentEn("SELECT COUNT(*) AS n FROM " + kHistorikk)->heltall("n"), 3);
    EXPECT_TRUE(db->hentEn("SELECT 1 FROM sqlite_master WHERE name = 'kjorebok'")) << "versjon 3 står";
    // SQLite does not nest transactions, so one left open would stand in the way of the retry
    // below.
    EXPECT_FALSE(db->iTransaksjon());

    // The same version may come back with another text because the failed attempt left no history
    // row, and so no checksum to disagree with.
    liste.back().sql = "CREATE TABLE halv (a TEXT);\r\n";
    migrer(*db, liste);
    EXPECT_EQ(db->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), 4);
}

// The file is refused, mended from another connection and loaded again. A refusal must not be
// remembered as a finished load, or versions 21 and up would never be applied.
TEST(SqlTjeneste, ALoadThatWasRefusedIsTriedAgainByTheNextLoadInTheSameProcess) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, 20);
    {
        auto db = Tilkobling::aapne(fil);
        db->kjor("UPDATE " + kHistorikk + " SET success = 0 WHERE version = 20");
    }
    EXPECT_THROW(lastFil(fil), MigreringsFeil);
    {
        auto db = Tilkobling::aapne(fil);
        db->kjor("UPDATE " + kHistorikk + " SET success = 1 WHERE version = 20");
    }
    auto db = lastFil(fil);
    EXPECT_EQ(db->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), kSisteMigrasjon);
}

TEST(SqlTjeneste, RefusesAFileWithTablesButNoHistoryOfOursAndLeavesItUntouched) {
    // The second case has a history table of the right name and shape but without rows. Beside a
    // table that no recorded migration accounts for, that is still a foreign file.
    for (const char* historikk :
         {"",
          "CREATE TABLE \"_brakvo_migrasjoner\" (version BIGINT PRIMARY KEY, "
          "description TEXT NOT NULL, installed_on TIMESTAMP NOT NULL, "
          "success BOOLEAN NOT NULL, checksum BLOB NOT NULL, execution_time BIGINT NOT NULL);"}) {
        TempMappe mappe;
        const auto fil = mappe.sti() / "brakvo.db";
        {
            auto db = Tilkobling::aapne(fil);
            db->kjorSkript(std::string("CREATE TABLE bilag (id INTEGER PRIMARY KEY, nummer TEXT);"
                                       "INSERT INTO bilag VALUES (1, '1-2025');") +
                           historikk);
        }
        // Read after the block has closed the connection, so these are the settled bytes of the
        // file.
        const std::string bytes = lesFil(fil);
        try {
            lastFil(fil);
            FAIL() << "en fremmed database skulle avvises";
        } catch (const MigreringsFeil& e) {
            const std::string melding = e.what();
            EXPECT_NE(melding.find("\"" + fil.string() + "\""), std::string::npos) << melding;
            EXPECT_NE(melding.find("ingen migreringshistorikk fra Brakvo"), std::string::npos) << melding;
            EXPECT_EQ(e.kode(), "fremmed_database");
        }
        // Switching to WAL mode writes to the file's header, so equal bytes show that the refusal
        // comes before that step. The count of one rules out a copy and leftover journal files.
        EXPECT_EQ(lesFil(fil), bytes);
        EXPECT_EQ(antallFiler(mappe.sti()), 1u);
    }
}

TEST(SqlTjeneste, AnEmptyFileOfZeroBytesIsTakenAsANewDatabase) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    std::ofstream(fil).close();
    auto db = lastFil(fil);
    EXPECT_EQ(db->hentEn("SELECT COUNT(*) AS n FROM " + kHistorikk)->heltall("n"), kSisteMigrasjon);
    // The journal files are there because db is still open; SQLite removes them when the last
    // connection closes in the normal way.
    EXPECT_EQ(antallFiler(mappe.sti()), 3u) << "fil, -wal og -shm; ingen kopi av en tom fil";
}

TEST(SqlTjeneste, StaleJournalFilesAreMovedAsideBeforeANewFileIsCreated) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    // A real WAL of another database: replayed into a new file it would bring its pages along.
    {
        TempMappe annen;
        auto gammel = Tilkobling::aapne(annen.sti() / "brakvo.db");
        gammel->hent("PRAGMA journal_mode = WAL");
        gammel->kjorSkript("PRAGMA wal_autocheckpoint = 0; CREATE TABLE gammel (x); INSERT INTO gammel VALUES (1);");
        // Copied while gammel is open, since closing the last connection would fold the log into
        // its database and delete it. With automatic checkpoints off, the new table is still in
        // the log.
        std::filesystem::copy_file(annen.sti() / "brakvo.db-wal", mappe.sti() / "brakvo.db-wal");
    }
    // Filler rather than a real index; only its being moved aside is checked.
    std::ofstream(mappe.sti() / "brakvo.db-shm", std::ios::binary) << std::string(32768, '\x01');
    const std::string wal = lesFil(mappe.sti() / "brakvo.db-wal");

    auto db = lastFil(fil);
    EXPECT_FALSE(db->hentEn("SELECT 1 FROM sqlite_master WHERE name = 'gammel'"));
    EXPECT_EQ(db->hentEn("SELECT COUNT(*) AS n FROM " + kHistorikk)->heltall("n"), kSisteMigrasjon);
    int flyttet = 0;
    for (const auto& e : std::filesystem::directory_iterator(mappe.sti())) {
        const std::string navn = e.path().filename().string();
        // rfind from position 0 tests for a prefix. What follows "foreldet-" is left open, so the
        // test does not depend on how the suffix is made. The log must keep its bytes, as it may
        // hold the only copy of somebody's writes.
        if (navn.rfind("brakvo.db-wal.foreldet-", 0) == 0) {
            ++flyttet;
            EXPECT_EQ(lesFil(e.path()), wal);
        }
        if (navn.rfind("brakvo.db-shm.foreldet-", 0) == 0) ++flyttet;
    }
    EXPECT_EQ(flyttet, 2);
}

TEST(SqlTjeneste, CreatesTheDataFolderWithItsParents) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "a" / "b" / "brakvo.db";
    // Neither a nor b exists yet. The path after "sqlite:" is absolute, so it is taken as it
    // stands and not placed under the data folder.
    auto db = lastFil(databaseFil("sqlite:" + fil.string(), brakvo::grunn::DataMappe()));
    EXPECT_TRUE(std::filesystem::exists(fil));
}
