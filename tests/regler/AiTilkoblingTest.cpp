// The connector panel's level from the heartbeat and the configuration, by the core's clock.
#include <gtest/gtest.h>

#include "regler/AiTilkobling.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using regler::Tilkoblingsniva;

namespace {

const grunn::klokke::Tidspunkt kNaa = *grunn::klokke::lesIso("2026-12-16T18:00:00.000Z");

}  // namespace

TEST(AiTilkobling, TheLevelFollowsTheHeartbeatsAgeAndOnlyAReadablePastTimeIsLive) {
    struct Tilfelle {
        std::optional<std::string> tid;
        bool konfigurert;
        Tilkoblingsniva ventet;
    } tilfeller[] = {
        {"2026-12-16T17:58:30.000Z", false, Tilkoblingsniva::aktiv},     // 90 s ago
        {"2026-12-16T18:00:00Z", false, Tilkoblingsniva::aktiv},         // this instant
        {"2026-12-16T18:59:30+01:00", false, Tilkoblingsniva::aktiv},    // 30 s ago, local offset
        {"2026-12-16T17:59:59.123456Z", false, Tilkoblingsniva::aktiv},  // a finer fraction
        {"2026-12-16T17:58:00.000Z", true, Tilkoblingsniva::sett},       // exactly 2 minutes: stale
        {"2026-12-15T09:00:00.000Z", true, Tilkoblingsniva::sett},       // yesterday
        {"2026-12-16T18:00:05.000Z", false, Tilkoblingsniva::sett},      // ahead of now
        {"2026-12-16T19:00:00+00:30", false, Tilkoblingsniva::sett},     // ahead, by its offset
        {"2026-12-16", false, Tilkoblingsniva::sett},                    // no time of day
        {"i går", false, Tilkoblingsniva::sett},                         // unreadable
        {"", false, Tilkoblingsniva::sett},                              // a heartbeat without "tid"
        {"2026-02-30T17:59:00Z", false, Tilkoblingsniva::sett},          // no such day
        {std::nullopt, true, Tilkoblingsniva::konfigurert},
        {std::nullopt, false, Tilkoblingsniva::ikke},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(regler::tilkoblingsniva(t.tid, t.konfigurert, kNaa), t.ventet) << t.tid.value_or("(ingen)");
}

namespace {

struct AiTilkoblingKommando : test::KommandoTest {
    AiTilkoblingKommando() { kontekst.klokke().settFast(kNaa); }
};

}  // namespace

TEST_F(AiTilkoblingKommando, ThePageGetsTheLevelByName) {
    EXPECT_EQ(ok("aiTilkobling.niva", {{"hjerteslagTid", "2026-12-16T17:59:00.000Z"}, {"konfigurert", false}}),
              "aktiv");
    EXPECT_EQ(ok("aiTilkobling.niva", {{"hjerteslagTid", "2026-12-16T17:50:00.000Z"}, {"konfigurert", true}}), "sett");
    EXPECT_EQ(ok("aiTilkobling.niva", {{"hjerteslagTid", nullptr}, {"konfigurert", true}}), "konfigurert");
    EXPECT_EQ(ok("aiTilkobling.niva", {{"konfigurert", false}}), "ikke");
    EXPECT_EQ(feil("aiTilkobling.niva", {{"hjerteslagTid", nullptr}})["kode"], "ugyldig_argument");
}
