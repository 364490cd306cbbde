// The page cache of one large read: raised for its span, never lowered, and set back as the span
// ends, a failure included, so no later command runs with another command's cache.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db/Sidebuffer.h"
#include "support/TempDb.h"

using namespace brakvo;

namespace {

std::int64_t cacheSize(db::Tilkobling& db) { return db.hentEn("PRAGMA cache_size")->heltall("cache_size"); }

struct Tilfelle {
    const char* hva;
    std::int64_t foer;  // as PRAGMA cache_size takes it: pages, or KiB when negative
    std::int64_t kib;
    std::int64_t inni;
};

TEST(Sidebuffer, RaisedForTheSpanOnlyAndNeverLowered) {
    const Tilfelle tilfeller[] = {
        {"the default, raised", -2000, 32768, -32768},
        {"a larger cache in KiB, kept", -65536, 32768, -65536},
        {"a larger cache in pages, kept", 20000, 32768, 20000},
        {"a smaller cache in pages, raised", 100, 32768, -32768},
    };
    test::TempDb tdb;
    auto& db = tdb.db();
    const std::int64_t pageSize = db.hentEn("PRAGMA page_size")->heltall("page_size");
    ASSERT_EQ(pageSize, 4096);  // the cases in pages above are reckoned with it
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        db.kjorSkript("PRAGMA cache_size = " + std::to_string(t.foer));
        {
            const db::Sidebuffer s(db, t.kib);
            EXPECT_EQ(cacheSize(db), t.inni);
        }
        EXPECT_EQ(cacheSize(db), t.foer);
    }
}

TEST(Sidebuffer, SetBackWhenTheReadFails) {
    test::TempDb tdb;
    auto& db = tdb.db();
    const std::int64_t foer = cacheSize(db);
    EXPECT_THROW(
        {
            const db::Sidebuffer s(db, 32768);
            db.hentEn("SELECT * FROM finnes_ikke");
        },
        db::SqlFeil);
    EXPECT_EQ(cacheSize(db), foer);
}

}  // namespace
