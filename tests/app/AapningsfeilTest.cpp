// Books that cannot be opened: what the owner is told, and for damaged books which copies can
// take their place. The file is damaged or locked for real, the way another program would.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "app/Aapningsfeil.h"
#include "db/SqlTjeneste.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

namespace fs = std::filesystem;

class Aapningsfeil : public KommandoTest {
protected:
    fs::path live() const { return kontekst.dataMappe().databaseSti(); }
    fs::path backup() const { return mappe.sti() / "Documents" / "Brakvo-backups"; }

    // The error the owner gets for the first command on the books.
    Json svarPaaForsteKommando() { return feil("kontoDb.alle", Json::object()); }
};

TEST_F(Aapningsfeil, EachSqliteFailureOfTheLoadIsToldWithWhatToDo) {
    const struct {
        int rc;
        std::optional<std::string> kode;
    } tilfeller[] = {
        {SQLITE_BUSY, "regnskap_laast"},
        {SQLITE_LOCKED, "regnskap_laast"},
        {SQLITE_FULL, "disk_full"},
        {SQLITE_IOERR_WRITE & 0xFF, std::nullopt},
        {SQLITE_NOTADB, "regnskap_skadet"},
        {SQLITE_CORRUPT, "regnskap_skadet"},
        {SQLITE_CANTOPEN, "regnskap_utilgjengelig"},
        {SQLITE_READONLY, "regnskap_utilgjengelig"},
        {SQLITE_CONSTRAINT, std::nullopt},
    };
    for (const auto& t : tilfeller) {
        const auto f = app::aapningsfeil(kontekst, "/hjem/eier/brakvo.db", db::SqlFeil("engelsk", t.rc));
        EXPECT_EQ(f ? f->kode() : std::nullopt, t.kode) << t.rc;
        if (f) {
            EXPECT_EQ(f->felt()["fil"], "/hjem/eier/brakvo.db") << t.rc;
        }
    }
    EXPECT_EQ(app::aapningsfeil(kontekst, "/hjem/eier/brakvo.db", db::SqlFeil("", SQLITE_FULL))->what(),
              std::string("Disken er full, så regnskapet kan ikke åpnes. Frigjør plass på disken der regnskapet "
                          "ligger (/hjem/eier), og prøv igjen."));
}

TEST_F(Aapningsfeil, ADamagedBookOffersTheNewestCopiesWithTheirTimes) {
    fs::create_directories(live().parent_path());
    std::ofstream(live(), std::ios::binary) << std::string(8192, 'x');
    fs::create_directories(backup());
    for (const char* navn : {"brakvo-2026-03-01-08-00-00.db", "brakvo-2026-03-09-20-15-00.db", "brakvo-uten-tid.db",
                             "brakvo-2026-02-01-08-00-00.db", "brakvo-2026-01-01-08-00-00.db",
                             "brakvo-2025-12-01-08-00-00.db", "brakvo-2025-11-01-08-00-00.db"})
        std::ofstream(backup() / navn) << "kopi";

    const Json svar = svarPaaForsteKommando();
    EXPECT_EQ(svar["kode"], "regnskap_skadet");
    EXPECT_EQ(svar["feil"],
              "Regnskapsfilen er skadet og kan ikke åpnes. Gjenopprett regnskapet fra en av de siste kopiene.");
    EXPECT_EQ(svar["fil"], live().string());
    ASSERT_EQ(svar["kopier"].size(), app::kKopierVedSkade);
    EXPECT_EQ(svar["kopier"][0], (Json{{"sti", (backup() / "brakvo-2026-03-09-20-15-00.db").string()},
                                       {"navn", "brakvo-2026-03-09-20-15-00.db"},
                                       {"tidspunkt", "2026-03-09T20:15:00"}}));
    EXPECT_EQ(svar["kopier"][4]["navn"], "brakvo-2025-12-01-08-00-00.db");
    EXPECT_EQ(std::string(8192, 'x'), lesFil(live())) << "the damaged file is left as it was";
}

// The opening asks for the lock once instead of letting each of its statements wait the busy
// timeout out; once the other program lets go, the next command opens the books.
TEST_F(Aapningsfeil, BooksLockedByAnotherProgramSaySoInsteadOfSqlitesWords) {
    {
        db::MigrerteFiler migrerte;
        db::lastDatabase(live(), migrerte, kontekst.klokke());
    }
    sqlite3* annen = nullptr;
    ASSERT_EQ(sqlite3_open(live().c_str(), &annen), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(annen, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Json svar = svarPaaForsteKommando();
    EXPECT_EQ(svar["kode"], "regnskap_laast");
    EXPECT_EQ(svar["feil"],
              "Regnskapet er låst av et annet program. Lukk programmet som har regnskapsfilen åpen (for eksempel et "
              "databaseverktøy eller en annen Brakvo), og prøv igjen.");

    sqlite3_close(annen);
    EXPECT_TRUE(ok("kontoDb.alle").is_array());
}

}  // namespace
}  // namespace brakvo::test
