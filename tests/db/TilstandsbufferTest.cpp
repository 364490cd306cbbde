// A figure kept for one state of the books is handed out again only while the books are in that
// state: a write on the connection, a commit by another connection (as the assistant's connector
// writes) and a write rolled back each end it; nothing is kept from inside a transaction.
#include <gtest/gtest.h>

#include "db/Tilstandsbuffer.h"
#include "support/TempDb.h"

using namespace brakvo;

namespace {

class TilstandsbufferTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    int beregninger = 0;

    // The number of accounts, counted afresh only when the buffer has none for the state.
    std::int64_t kontoer() {
        return *db::Tilstandsbuffer::av(tdb.db()).hent<std::int64_t>("kontoer", [&] {
            ++beregninger;
            return tdb.db().hentEn("SELECT count(*) AS n FROM konto")->heltall("n");
        });
    }
    void nyKonto(db::Tilkobling& db, int nummer) {
        db.kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, 'K', 1)", {std::int64_t{nummer}});
    }
};

TEST_F(TilstandsbufferTest, KeptWhileTheBooksAreUnchangedAndReadAgainAfterAnyWrite) {
    const std::int64_t foer = kontoer();
    EXPECT_EQ(kontoer(), foer);
    EXPECT_EQ(beregninger, 1);

    nyKonto(tdb.db(), 1001);
    EXPECT_EQ(kontoer(), foer + 1);
    EXPECT_EQ(beregninger, 2);

    // Another connection's commit, as the connector's.
    auto annen = db::Tilkobling::aapne(tdb.fil());
    nyKonto(*annen, 1002);
    EXPECT_EQ(kontoer(), foer + 2);
    EXPECT_EQ(kontoer(), foer + 2);
    EXPECT_EQ(beregninger, 3);
}

TEST_F(TilstandsbufferTest, NothingIsKeptFromInsideATransactionThatMayRollBack) {
    const std::int64_t foer = kontoer();
    {
        db::Transaksjon tx(tdb.db());
        nyKonto(tdb.db(), 1003);
        EXPECT_EQ(kontoer(), foer + 1);  // its own writes, seen but not kept
        EXPECT_EQ(kontoer(), foer + 1);
    }  // rolled back
    EXPECT_EQ(kontoer(), foer);
    EXPECT_EQ(beregninger, 4);
}

// A figure found along another read is kept under the state taken before that read: a commit
// landing while it was read leaves it unused, never handed out as the newer state's.
TEST_F(TilstandsbufferTest, AFigureKeptUnderTheStateBeforeItsReadIsNotHandedOutAfterACommitDuringIt) {
    auto& buffer = db::Tilstandsbuffer::av(tdb.db());
    auto annen = db::Tilkobling::aapne(tdb.fil());

    const auto foer = buffer.tilstand();
    ASSERT_TRUE(foer);
    buffer.legg(*foer, "merke", std::make_shared<const int>(1));
    ASSERT_NE(buffer.finn<int>("merke"), nullptr);
    EXPECT_EQ(*buffer.finn<int>("merke"), 1);
    EXPECT_EQ(buffer.finn<int>("annet"), nullptr);

    const auto foerLesing = buffer.tilstand();
    nyKonto(*annen, 1004);  // commits while the figure is being read
    buffer.legg(*foerLesing, "merke", std::make_shared<const int>(2));
    EXPECT_EQ(buffer.finn<int>("merke"), nullptr);

    db::Transaksjon tx(tdb.db());
    EXPECT_FALSE(buffer.tilstand());
    EXPECT_EQ(buffer.finn<int>("merke"), nullptr);
}

// A read transaction's figures are of its one state: kept while it lasts though another
// connection commits meanwhile, and read afresh once it ends.
TEST_F(TilstandsbufferTest, AReadTransactionKeepsTheFiguresOfItsOwnStateOnly) {
    const std::int64_t foer = kontoer();
    auto annen = db::Tilkobling::aapne(tdb.fil());
    {
        db::Lesetransaksjon les(tdb.db());
        EXPECT_EQ(kontoer(), foer);
        nyKonto(*annen, 1005);
        EXPECT_EQ(kontoer(), foer);
        EXPECT_EQ(kontoer(), foer);
    }
    EXPECT_EQ(beregninger, 1);
    EXPECT_EQ(kontoer(), foer + 1);
    EXPECT_EQ(beregninger, 2);
    {
        db::Lesetransaksjon les(tdb.db());
        EXPECT_EQ(kontoer(), foer + 1);
    }
    EXPECT_EQ(beregninger, 2);
}

TEST_F(TilstandsbufferTest, AClosedConnectionTakesItsFiguresWithIt) {
    kontoer();
    tdb.aapnePaaNytt();
    kontoer();
    EXPECT_EQ(beregninger, 2);
}

}  // namespace
