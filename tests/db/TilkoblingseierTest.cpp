// The connection's owner and its leases: a restore while other commands read never leaves one of
// them with a closed handle (run it under the sanitizer build to see a use after free).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "db/Tilkoblingseier.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

class Tilkoblingseier : public KommandoTest {};

// Readers and restores overlap from start to end: stopp is set only after the third restore, so
// all four threads are free to read while each copy is put back.
TEST_F(Tilkoblingseier, ARestoreWhileSeveralThreadsRunCommandsWaitsForThemAndTheyGoOn) {
    ok("seed.seedHvisTom");
    const std::string kopi = ok("databaseKopier.lagDatabaseKopi");
    const auto kontoer = ok("kontoDb.alle").size();

    std::atomic<bool> stopp{false};
    std::atomic<int> kjoringer{0}, avvist{0};
    std::vector<std::thread> lesere;
    for (int i = 0; i < 4; ++i)
        lesere.emplace_back([&] {
            while (!stopp) {
                // The reader threads make no expectations of their own. A refused command or a
                // list of another length than the one counted at the start adds to avvist, which
                // is judged after the join.
                const auto svar = kjor(kontekst, "kontoDb.alle");
                if (!svar.ok || svar.verdi.size() != kontoer) ++avvist;
                ++kjoringer;
            }
        });
    for (int i = 0; i < 3; ++i) {
        const auto svar = kjor(kontekst, "databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopi}});
        EXPECT_TRUE(svar.ok) << svar.verdi.dump();
    }
    stopp = true;
    for (auto& t : lesere) t.join();
    // Guards the next check, which would also hold if no reader had got through a single command.
    EXPECT_GT(kjoringer.load(), 0);
    EXPECT_EQ(avvist.load(), 0) << "every read saw the whole chart of accounts";
}

TEST_F(Tilkoblingseier, TheStartUpCheckHoldsALeaseOnlyWhileItWorks) {
    kontekst.settTilleggsjobber({});
    ok("oppstart.kjor");
    // Waits for the background work first, so a lease still out after this is one that was left
    // behind.
    kontekst.bakgrunnsjobber().vent();
    // No lease is left out: the close for a restore does not wait.
    bool lukket = false;
    kontekst.database().medLukket([&] { lukket = true; });
    EXPECT_TRUE(lukket);
    EXPECT_EQ(ok("kontoDb.alle").size(), 55u) << "the next lease opens the database again";
}

TEST(Leie, CloseWaitsForTheLeaseOutAndHoldsNewOnesBack) {
    std::atomic<int> aapnet{0};
    db::Tilkoblingseier eier([&] {
        ++aapnet;
        return db::Tilkobling::iMinnet();
    });
    std::atomic<bool> lukket{false}, lestEtter{false};
    // Held by pointer so the lease can be given back at a chosen moment, not at the end of the
    // scope.
    auto leie = std::make_unique<db::Leie>(eier.leie());
    std::thread lukker([&] { eier.medLukket([&] { lukket = true; }); });
    // Gives the closing thread time to reach its wait. If it starts late, lukket is still false
    // and the check below holds anyway.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(lukket) << "the close waits while a lease is out";
    (*leie)->hent("SELECT 1");
    // Must come before the join: lukker cannot finish while this lease is out, so the other order
    // would hang.
    leie.reset();
    lukker.join();
    EXPECT_TRUE(lukket);
    std::thread leser([&] {
        eier.leie()->hent("SELECT 1");
        lestEtter = true;
    });
    leser.join();
    EXPECT_TRUE(lestEtter);
    EXPECT_EQ(aapnet.load(), 2) << "closed once, opened again by the next lease";
}

TEST(Leie, AThreadHoldingALeaseCannotCloseTheConnectionUnderItself) {
    db::Tilkoblingseier eier([] { return db::Tilkobling::iMinnet(); });
    auto leie = eier.leie();
    auto nestet = eier.leie();  // nested work on the same thread does not wait for itself
    // Waiting would never end here, since the leases waited for belong to the waiting thread, so
    // the call throws instead.
    EXPECT_THROW(eier.medLukket([] {}), std::logic_error);
    nestet->hent("SELECT 1");
}

TEST(Leie, AFailedOpenKeepsNothingAndTheNextLeaseTriesAgain) {
    int forsok = 0;
    db::Tilkoblingseier eier([&]() -> std::unique_ptr<db::Tilkobling> {
        if (++forsok == 1) throw std::runtime_error("ikke nå");
        return db::Tilkobling::iMinnet();
    });
    EXPECT_THROW(eier.leie(), std::runtime_error);
    EXPECT_NO_THROW(eier.leie()->hent("SELECT 1"));
    EXPECT_EQ(forsok, 2);
}

}  // namespace
}  // namespace brakvo::test
