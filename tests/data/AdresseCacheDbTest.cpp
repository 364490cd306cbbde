// The driving log's address and route memory.
#include <gtest/gtest.h>

#include "data/AdresseCacheDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Feeds the address and route cache chosen inputs at chosen times and checks which suggestions,
// stored rows and distances come back. The address tests go through `brukt`, which sets the clock
// before registering, so recency is test input and not wall time. The route tests use `lagreRute`
// and `hentRute` directly. `tdb` must stay declared first, since `db` and `cache` are built from
// it.
class AdresseCacheDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    AdresseCacheDb cache{db, tdb.klokke()};
    void brukt(const std::string& adresse, const char* tid) {
        tdb.klokke().settFast(grunn::klokke::lesIso(tid));
        cache.registrer(adresse);
    }
};

TEST_F(AdresseCacheDbTest, SuggestionsContainTheTextIgnoringCaseMostUsedThenLatest) {
    brukt("Karl Johans gate 1, Oslo", "2026-01-01T10:00:00.000Z");
    brukt("Storgata 5, OSLO", "2026-01-02T10:00:00.000Z");
    brukt("Bryggen 3, Bergen", "2026-01-03T10:00:00.000Z");
    // The outer spaces are trimmed, so this is a second use of the first address. Its count of 2
    // puts it ahead of Storgata, although Storgata was used a day later.
    brukt(" Karl Johans gate 1, Oslo ", "2026-01-01T11:00:00.000Z");
    EXPECT_EQ(cache.forslag("oslo"), (std::vector<std::string>{"Karl Johans gate 1, Oslo", "Storgata 5, OSLO"}));
    EXPECT_EQ(db.hentEn("SELECT antall_bruk FROM kjorebok_lagrede_adresser WHERE adresse LIKE 'Karl%'")
                  ->heltall("antall_bruk"),
              2);
    EXPECT_EQ(cache.forslag("o", 1).size(), 1u);
    EXPECT_TRUE(cache.forslag("   ").empty());
}

TEST_F(AdresseCacheDbTest, NorwegianLettersFoldAndWildcardsAreLiteral) {
    brukt("Østre Ålgårdsveg 2, Ås", "2026-01-01T10:00:00.000Z");
    brukt("Pilestredet 100%", "2026-01-01T10:00:00.000Z");
    brukt("Gate_1", "2026-01-01T10:00:00.000Z");
    brukt("Gatex1", "2026-01-01T10:00:00.000Z");
    EXPECT_EQ(cache.forslag("ØSTRE ålg"), (std::vector<std::string>{"Østre Ålgårdsveg 2, Ås"}));
    EXPECT_EQ(cache.forslag("%"), (std::vector<std::string>{"Pilestredet 100%"}));
    // Read as a LIKE wildcard, the underscore would also match "Gatex1".
    EXPECT_EQ(cache.forslag("e_1"), (std::vector<std::string>{"Gate_1"}));
}

TEST_F(AdresseCacheDbTest, AddressesThatDifferInCaseAreSeparateEntries) {
    brukt("oslo s", "2026-01-01T10:00:00.000Z");
    brukt("Oslo S", "2026-01-01T10:00:00.000Z");
    // An empty address is dropped without an error, which is why three calls leave two rows.
    brukt("", "2026-01-01T10:00:00.000Z");
    EXPECT_EQ(db.hentEn("SELECT COUNT(*) AS n FROM kjorebok_lagrede_adresser")->heltall("n"), 2);
}

TEST_F(AdresseCacheDbTest, RoutesAreDirectedTrimmedAndReplaced) {
    cache.lagreRute(" Oslo ", "Bergen", grunn::Desimal::fraTekst("463.2"));
    // Spaces are trimmed on lookup as well as on saving, so both spellings reach the same route.
    EXPECT_EQ(cache.hentRute("Oslo", " Bergen")->tekst(), "463.2");
    EXPECT_FALSE(cache.hentRute("Bergen", "Oslo"));
    cache.lagreRute("Oslo", "Bergen", grunn::Desimal::fraTekst("470"));
    EXPECT_EQ(cache.hentRute("Oslo", "Bergen")->tekst(), "470");
    // A blank end point is ignored. The single remaining row also shows that 470 replaced 463.2
    // instead of adding a second route.
    cache.lagreRute("Oslo", "  ", grunn::Desimal(1));
    EXPECT_EQ(db.hentEn("SELECT COUNT(*) AS n FROM kjorebok_rute_cache")->heltall("n"), 1);
}

// Whoever offers a distance (the page, the map service), one outside any road's length is never kept.
TEST_F(AdresseCacheDbTest, ADistanceOutsideTheBoundIsRefusedAndTheOldOneKept) {
    cache.lagreRute("Oslo", "Bergen", grunn::Desimal::fraTekst("463.2"));
    // Zero itself is refused, and 20000.1 lies just past the upper limit.
    for (const char* km : {"-5", "0", "20000.1", "1000000"}) {
        try {
            cache.lagreRute("Oslo", "Bergen", grunn::Desimal::fraTekst(km));
            ADD_FAILURE() << km;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_STREQ(e.what(), "Kilometer må være over 0 og høyst 20000 km.") << km;
        }
    }
    EXPECT_EQ(cache.hentRute("Oslo", "Bergen")->tekst(), "463.2");
}

}  // namespace
