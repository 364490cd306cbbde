// A page read ahead is handed out once, for the page it was read for and the books it was read
// from; a request for it while it is being read waits for that read instead of reading again.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>

#include "app/ForhaandslestSide.h"
#include "support/TempDb.h"

using namespace brakvo;
using Json = app::ForhaandslestSide::Json;

namespace {

struct Forhaand : ::testing::Test {
    test::TempDb tdb;
    db::Tilkoblingseier eier{[this] { return db::Tilkobling::aapne(tdb.fil()); }};
    app::ForhaandslestSide forhaand{eier};
    db::Leie leie = eier.leie();

    Forhaand() { tdb.db().kjorSkript("CREATE TABLE side (n INTEGER); INSERT INTO side VALUES (1);"); }

    // A read of the books as they are when it runs, and word once it has run.
    app::ForhaandslestSide::Les antall(std::promise<void>* lest = nullptr) {
        return [lest](db::Tilkobling& db) {
            Json svar = db.hentEn("SELECT count(*) AS n FROM side")->heltall("n");
            if (lest) lest->set_value();
            return svar;
        };
    }
    void lesOgVent(const std::string& noekkel) {
        std::promise<void> lest;
        forhaand.les(noekkel, antall(&lest));
        lest.get_future().wait();
    }
};

TEST_F(Forhaand, HandedOutOnceForItsPageAndTheBooksItWasReadFrom) {
    struct Tilfelle {
        const char* hva;
        std::function<void()> mellom;  // what happens between the read and the request
        bool brukes;
    };
    auto connector = db::Tilkobling::aapne(tdb.fil());
    const Tilfelle tilfeller[] = {
        {"nothing", [] {}, true},
        {"a request for another page", [&] { EXPECT_FALSE(forhaand.ta(*leie, "annen")); }, true},
        {"another connection's commit", [&] { connector->kjor("INSERT INTO side VALUES (2)"); }, false},
        {"a write of this connection", [&] { leie->kjor("INSERT INTO side VALUES (3)"); }, false},
        {"another page asked to be read ahead", [&] { lesOgVent("annen"); }, false},
    };
    for (const auto& t : tilfeller) {
        lesOgVent("side");
        t.mellom();
        const std::int64_t naa = leie->hentEn("SELECT count(*) AS n FROM side")->heltall("n");
        const auto svar = forhaand.ta(*leie, "side");
        ASSERT_EQ(svar.has_value(), t.brukes) << t.hva;
        if (svar) {
            EXPECT_EQ(*svar, naa) << t.hva;
        }
        EXPECT_FALSE(forhaand.ta(*leie, "side")) << t.hva << ": handed out twice";
    }
}

TEST_F(Forhaand, AReadThatFailsLeavesNothing) {
    std::promise<void> lest;
    forhaand.les("side", [&lest](db::Tilkobling& db) -> Json {
        lest.set_value();
        db.hentEn("SELECT n FROM ingen_slik_tabell");
        throw std::logic_error("nådde ikke hit");
    });
    lest.get_future().wait();
    EXPECT_FALSE(forhaand.ta(*leie, "side"));
}

TEST_F(Forhaand, ARequestWhileItsPageIsReadWaitsForThatRead) {
    std::promise<void> startet, slipp;
    auto slippes = slipp.get_future().share();
    forhaand.les("side", [&startet, slippes](db::Tilkobling& db) {
        startet.set_value();
        slippes.wait();
        return Json(db.hentEn("SELECT count(*) AS n FROM side")->heltall("n"));
    });
    startet.get_future().wait();
    // Without waiting it would find nothing read yet.
    auto svar = std::async(std::launch::async, [&] { return forhaand.ta(*leie, "side"); });
    slipp.set_value();
    const auto lest = svar.get();
    ASSERT_TRUE(lest);
    EXPECT_EQ(*lest, 1);
}

}  // namespace
