// The long jobs the screens follow: per kind and per context, one run of a kind at a time, and the
// last run's outcome kept for a screen that comes back to it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/Jobbfremdrift.h"
#include "grunn/BrakvoFeil.h"
#include "support/HoldtJobb.h"

using brakvo::app::Fremdriftstavle;
using brakvo::app::Jobbfremdrift;
using Json = Jobbfremdrift::Json;

// The tests drive a board that hands out one job object per kind, and each job runs work passed to
// it as a function while its state can be read from outside or from within that work. A run takes
// a number, starts its counts at zero, and ends by storing either the reply or the error as its
// outcome. Most checks therefore read the state at a chosen moment: during a run, right after it,
// or after a refused start.
TEST(Jobbfremdrift, EachKindCountsForItselfAndARunBeginsAtNothing) {
    Fremdriftstavle tavle;
    auto& saft = tavle.jobb("saft");
    saft.kjor("En SAF-T-eksport", [&] {
        saft.melder()(40, 100);
        // The state is read from inside the running work, so kjor cannot hold a lock that stand
        // also needs while the work runs.
        EXPECT_EQ(saft.stand().ferdig, 40);
        EXPECT_EQ(saft.stand().totalt, 100);
        EXPECT_TRUE(saft.stand().kjorer);
        EXPECT_TRUE(saft.stand().utfall.is_null()) << "no outcome while it runs";
        EXPECT_EQ(tavle.jobb("saftimport").stand().ferdig, 0);  // another kind is untouched
        return Json(nullptr);
    });
    saft.kjor("En SAF-T-eksport", [&] {
        EXPECT_EQ(saft.stand().ferdig, 0);
        EXPECT_EQ(saft.stand().totalt, 0);
        // The number goes up when a run starts, not when it ends.
        EXPECT_EQ(saft.stand().nr, 2);
        return Json(nullptr);
    });
    // The board must return the same object on each call, or a screen asking later would follow a
    // different job.
    EXPECT_EQ(&tavle.jobb("saft"), &saft);

    Fremdriftstavle annen;  // a second context shares nothing
    EXPECT_EQ(annen.jobb("saft").stand().nr, 0);
}

TEST(Jobbfremdrift, TheOutcomeOfTheLastRunIsKeptReplyOrError) {
    Fremdriftstavle tavle;
    auto& jobb = tavle.jobb("backup");
    EXPECT_TRUE(jobb.stand().utfall.is_null()) << "nothing before the first run";

    EXPECT_EQ(jobb.kjor("En backup", [] { return Json{{"sti", "/b.zip"}}; }), (Json{{"sti", "/b.zip"}}));
    auto s = jobb.stand();
    EXPECT_FALSE(s.kjorer);
    EXPECT_EQ(s.nr, 1);
    EXPECT_EQ(s.utfall, (Json{{"ok", true}, {"svar", {{"sti", "/b.zip"}}}}));

    // A failure reaches the caller as before and stays as the outcome in the bridge's error shape.
    EXPECT_THROW(
        jobb.kjor("En backup", []() -> Json { throw brakvo::grunn::BrakvoFeil("Disken er full.", "skrivefeil"); }),
        brakvo::grunn::BrakvoFeil);
    s = jobb.stand();
    EXPECT_FALSE(s.kjorer) << "a failed run is no longer running";
    // A failed run uses up a number just as a successful one does.
    EXPECT_EQ(s.nr, 2);
    EXPECT_EQ(s.utfall, (Json{{"ok", false}, {"feil", {{"feil", "Disken er full."}, {"kode", "skrivefeil"}}}}));

    EXPECT_THROW(jobb.kjor("En backup", []() -> Json { throw std::runtime_error("uventet"); }), std::runtime_error);
    // An exception of another type gets the same shape, with its own text as the message.
    EXPECT_EQ(jobb.stand().utfall["feil"]["feil"], "uventet");
}

TEST(Jobbfremdrift, ASecondStartWhileOneRunsIsRefusedAndTouchesNothing) {
    Fremdriftstavle tavle;
    auto& jobb = tavle.jobb("saft");
    // Keeps a run open until slipp is called, so the second start below is certain to meet a
    // running job.
    brakvo::test::HoldtJobb forste(jobb);

    bool kjorteAndre = false;
    try {
        jobb.kjor("En SAF-T-eksport", [&] {
            kjorteAndre = true;
            return Json(nullptr);
        });
        ADD_FAILURE() << "a second run started";
    } catch (const brakvo::grunn::BrakvoFeil& e) {
        // The refusal is worded with the name given by the refused call.
        EXPECT_STREQ(e.what(), "En SAF-T-eksport kjører allerede. Vent til den er ferdig.");
        EXPECT_EQ(e.kode(), "kjorer_allerede");
    }
    EXPECT_FALSE(kjorteAndre);
    const auto underveis = jobb.stand();
    EXPECT_TRUE(underveis.kjorer);
    // The refused start took no number and left the first run's counts and label alone.
    EXPECT_EQ(underveis.nr, 1);
    EXPECT_EQ(underveis.ferdig, 3);
    EXPECT_EQ(underveis.etikett, "Skriver");

    // Another kind is not held up by it.
    EXPECT_EQ(tavle.jobb("saftimport").kjor("En import", [] { return Json(1); }), 1);

    // The outcome is read on the next line, so slipp may not return before the run has ended.
    forste.slipp();
    EXPECT_EQ(jobb.stand().utfall["svar"], "ferdig");
    EXPECT_EQ(jobb.kjor("En SAF-T-eksport", [] { return Json(2); }), 2) << "free again once the first ended";
}

TEST(Jobbfremdrift, ANameThatIsNoKindIsNoJob) {
    Fremdriftstavle tavle;
    // Names must match exactly: capitals, a trailing space and the empty name are all rejected.
    // Asking for such a job throws instead of creating a new kind.
    for (const char* navn : {"", "SAFT", "saft ", "annet"}) {
        EXPECT_FALSE(Fremdriftstavle::erJobb(navn)) << navn;
        EXPECT_THROW(tavle.jobb(navn), std::logic_error) << navn;
    }
}
