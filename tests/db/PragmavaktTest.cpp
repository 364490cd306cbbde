// A connection setting changed for a span of work: in force inside it, and as before once the span
// ends, by a failure too; a change SQLite refuses is thrown and leaves the setting alone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "db/Pragmavakt.h"
#include "support/TempDb.h"

using namespace brakvo;

namespace {

std::int64_t les(db::Tilkobling& db, const std::string& navn) { return db.hentEn("PRAGMA " + navn)->heltall(navn); }

}  // namespace

TEST(Pragmavakt, InForceForTheSpanAndSetBackAfterItAndAfterAFailure) {
    struct Tilfelle {
        const char* navn;
        const char* foer;
        const char* inni;
        std::int64_t lestInni;
    };
    const Tilfelle tilfeller[] = {
        {"cache_size", "-2000", "-4096", -4096},
        {"cache_size", "500", "-16384", -16384},
        {"temp_store", "MEMORY", "FILE", 1},
        {"temp_store", "DEFAULT", "MEMORY", 2},
    };
    test::TempDb tdb;
    auto& db = tdb.db();
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.navn) + " " + t.inni);
        db.kjorSkript(std::string("PRAGMA ") + t.navn + " = " + t.foer);
        const std::int64_t foer = les(db, t.navn);
        {
            const db::Pragmavakt vakt(db, t.navn, t.inni);
            EXPECT_EQ(les(db, t.navn), t.lestInni);
            EXPECT_EQ(vakt.forrige(), foer);
        }
        EXPECT_EQ(les(db, t.navn), foer);
        EXPECT_THROW(
            {
                const db::Pragmavakt vakt(db, t.navn, t.inni);
                throw std::runtime_error("arbeidet feilet");
            },
            std::runtime_error);
        EXPECT_EQ(les(db, t.navn), foer);
    }
}

// Temporary storage cannot move inside a transaction once temporary tables are open.
TEST(Pragmavakt, ARefusedChangeIsThrownAndLeavesTheSetting) {
    test::TempDb tdb;
    auto& db = tdb.db();
    db.kjorSkript("PRAGMA temp_store = MEMORY; CREATE TEMP TABLE t(x)");
    db::Transaksjon tx(db);
    db.kjor("INSERT INTO t VALUES (1)");
    EXPECT_THROW(db::Pragmavakt(db, "temp_store", "FILE"), db::SqlFeil);
    EXPECT_EQ(les(db, "temp_store"), 2);
}
