/*
 * Checks that Bakgrunnsjobber runs the start-up jobs it is given as callables on another thread
 * and gathers what they found. A test hands start() its jobs, lets vent() block until they have
 * ended, and then reads status() for the page's view and FangetLogg for the log lines. A set runs
 * once at most: a second start(), or one after stopp(), returns false.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>
#include <stdexcept>

#include "app/Bakgrunnsjobber.h"
#include "support/Filer.h"

using brakvo::app::Bakgrunnsjobber;
using brakvo::app::Json;
using brakvo::app::Oppstartsjobber;
using brakvo::test::FangetLogg;

namespace {

const Json kHelse = {{"kjort", "2026-03-05T08:00:00.000Z"},
                     {"totalt", 2},
                     {"ok", 1},
                     {"backfilt", 0},
                     {"korrupte", Json::array({{{"id", 7}, {"bilagId", 3}, {"filnavn", "k.pdf"}, {"aarsak", "x"}}})}};

}  // namespace

// "ferdig" is false before start() as well as while jobs run, so a page polling early keeps
// waiting. The copy's path shows up in the log, the other two results under their own keys.
TEST(OppstartBakgrunn, ReportsWhatEachJobFoundOnceAllHaveEnded) {
    FangetLogg logg;
    Bakgrunnsjobber jobber;
    EXPECT_EQ(jobber.status()["ferdig"], false);
    EXPECT_TRUE(jobber.start({
        .databaseKopi = [] { return std::optional<std::string>("/tmp/brakvo-2026-03-05-08-00-00.db"); },
        .vedleggHelsekontroll = [] { return kHelse; },
        .oppdateringssjekk =
            [] {
                return std::optional<Json>({{"tilgjengelig", true}, {"nyVersjon", "3.8.0"}});
            },
    }));
    // Without this wait the status and log checks below would race with the jobs.
    jobber.vent();

    Json status = jobber.status();
    EXPECT_EQ(status["ferdig"], true);
    EXPECT_EQ(status["helsekontroll"], kHelse);
    EXPECT_EQ(status["oppdatering"]["nyVersjon"], "3.8.0");
    EXPECT_NE(logg.tekst().find("[Brakvo] Backup laget: /tmp/brakvo-2026-03-05-08-00-00.db\n"), std::string::npos);
    EXPECT_NE(logg.tekst().find("[Brakvo] Oppdatering tilgjengelig: 3.8.0\n"), std::string::npos);
}

TEST(OppstartBakgrunn, StartsOnlyOncePerRun) {
    FangetLogg logg;
    Bakgrunnsjobber jobber;
    // Atomic because the job counts on another thread. The lambda refers to this local, so vent()
    // must return before the test ends.
    std::atomic<int> kjoringer = 0;
    auto sjekk = [&] {
        ++kjoringer;
        return Json(nullptr);
    };
    EXPECT_TRUE(jobber.start({.vedleggHelsekontroll = sjekk}));
    EXPECT_FALSE(jobber.start({.vedleggHelsekontroll = sjekk}));
    jobber.vent();
    EXPECT_EQ(kjoringer, 1);
}

// A job that throws still counts as ended: "ferdig" turns true and its result stays null.
TEST(OppstartBakgrunn, FailuresAreLoggedButNeverReachThePage) {
    FangetLogg logg;
    Bakgrunnsjobber jobber;
    jobber.start({
        .databaseKopi = []() -> std::optional<std::string> { throw std::runtime_error("disken er full"); },
        .vedleggHelsekontroll = []() -> Json { throw std::runtime_error("database is locked"); },
        .oppdateringssjekk = []() -> std::optional<Json> { throw std::runtime_error("Nettverksfeil"); },
    });
    jobber.vent();

    EXPECT_EQ(jobber.status(), Json({{"ferdig", true}, {"helsekontroll", nullptr}, {"oppdatering", nullptr}}));
    EXPECT_NE(logg.tekst().find("[Brakvo] Auto-backup feilet: disken er full\n"), std::string::npos);
    EXPECT_NE(logg.tekst().find("[Brakvo] Helsekontroll feilet ved oppstart: database is locked\n"), std::string::npos);
    // A failed update check is silent.
    EXPECT_EQ(logg.tekst().find("Nettverksfeil"), std::string::npos);
}

TEST(OppstartBakgrunn, JobsNotInThisVersionSaySoAndEnd) {
    FangetLogg logg;
    Bakgrunnsjobber jobber;
    jobber.start({});
    jobber.vent();
    EXPECT_EQ(jobber.status()["ferdig"], true);
    EXPECT_NE(logg.tekst().find("[Brakvo] Database-kopi ved oppstart er ikke tilgjengelig i denne versjonen\n"),
              std::string::npos);
    EXPECT_NE(logg.tekst().find("[Brakvo] Oppdateringssjekk ved oppstart er ikke tilgjengelig i denne versjonen\n"),
              std::string::npos);
}

TEST(OppstartBakgrunn, StoppingWaitsForARunningJobAndKeepsLaterStartsFromRunningAny) {
    FangetLogg logg;
    {
        Bakgrunnsjobber jobber;
        std::atomic<bool> iGang{false}, ferdig{false};
        jobber.start({.databaseKopi = [&]() -> std::optional<std::string> {
            iGang = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ferdig = true;
            return std::nullopt;
        }});
        while (!iGang) std::this_thread::yield();
        // The loop above has seen the job begin, so stopp() meets one that is running. If it
        // returned early, the 150 ms sleep would leave ferdig false.
        jobber.stopp();
        EXPECT_TRUE(ferdig);
    }
    Bakgrunnsjobber jobber;
    // Stopping before any start is remembered: the later start() returns false and its job is not
    // run.
    jobber.stopp();
    bool kjort = false;
    EXPECT_FALSE(jobber.start({.databaseKopi = [&] {
        kjort = true;
        return std::optional<std::string>("x");
    }}));
    jobber.vent();
    EXPECT_FALSE(kjort);
    EXPECT_EQ(jobber.status()["ferdig"], true) << "a stopped set counts as done for the page that waits for it";
}
