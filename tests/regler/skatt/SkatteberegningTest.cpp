/*
 * Checks the income tax calculation: beregnSkatt takes an income and a parameter set picked by
 * skattesatserForAar, and returns the tax parts, their total and the bracket lines. The parts are
 * worked out independently and then added, so the cases sit at the limits where one part starts
 * while another is still 0. Results are exact and not rounded to øre. A last test covers scaling
 * part of a year up to a full one.
 */
#include <gtest/gtest.h>

#include "regler/skatt/Skatteberegning.h"

using brakvo::grunn::Dato;
using brakvo::grunn::Desimal;
namespace s = brakvo::skatt;

namespace {
Desimal d(const char* t) { return Desimal::fraTekst(t); }
}  // namespace

TEST(Skatt, FiguresForIncomesPerYear) {
    struct Tilfelle {
        int aar;
        const char* inntekt;
        const char* alminnelig;
        const char* trygd;
        const char* trinn;
        const char* total;
    };
    // For 500000 in 2026, 385460 is left after the personal deduction and 22% of it is 84801.2;
    // 10.8% of the full income is 54000. The brackets add 8835.4, for a total of 147636.6.
    const Tilfelle tilfeller[] = {
        {2026, "500000", "84801.2", "54000", "8835.4", "147636.6"},
        {2025, "120000", "2519", "5087.5", "0", "7606.5"},     // phase-in: 20 350 × 0.25
        {2025, "99650", "0", "0", "0", "0"},                   // at the lower limit
        {2026, "226100", "24543.2", "24418.8", "0", "48962"},  // at a bracket's lower limit
        {2025, "1500000", "306119", "163500", "144761.983", "614380.983"},
        {2026, "2000000", "414801.2", "216000", "229450.45", "860251.65"},
    };
    for (const auto& t : tilfeller) {
        const auto r = s::beregnSkatt(d(t.inntekt), s::skattesatserForAar(t.aar));
        EXPECT_EQ(r.alminneligSkatt, d(t.alminnelig)) << t.aar << " " << t.inntekt;
        EXPECT_EQ(r.trygdeavgift, d(t.trygd)) << t.aar << " " << t.inntekt;
        EXPECT_EQ(r.trinnskatt, d(t.trinn)) << t.aar << " " << t.inntekt;
        EXPECT_EQ(r.totalSkatt, d(t.total)) << t.aar << " " << t.inntekt;
        EXPECT_EQ(r.nettoEtterSkatt, d(t.inntekt) - r.totalSkatt);
    }
}

// Bracket 1 covers 226100 to 318300, so 92200 × 0.017 = 1567.4. Bracket 2 is cut at the income:
// 181700 × 0.04 = 7268.
TEST(Skatt, BracketLinesOf500000In2026) {
    const auto r = s::beregnSkatt(500000, s::skattesatserForAar(2026));
    ASSERT_EQ(r.trinnskattLinjer.size(), 2u);
    EXPECT_EQ(r.trinnskattLinjer[0].trinn, 1);
    EXPECT_EQ(r.trinnskattLinjer[0].fra, 226100);
    EXPECT_EQ(r.trinnskattLinjer[0].til, 318300);
    EXPECT_EQ(r.trinnskattLinjer[0].beloep, d("1567.4"));
    EXPECT_EQ(r.trinnskattLinjer[1].til, 500000);
    EXPECT_EQ(r.trinnskattLinjer[1].beloep, 7268);
    // 147636.6 of 500000, in percent and unrounded.
    EXPECT_EQ(r.effektivSatsProsent, d("29.52732"));
    EXPECT_EQ(r.inntektEtterPersonfradrag, 385460);
    EXPECT_EQ(r.personfradragBrukt, 114540);
    EXPECT_EQ(r.satser.inntektsaar, 2026);
}

TEST(Skatt, EveryBracketAboveTheTopStep) {
    const auto r = s::beregnSkatt(2000000, s::skattesatserForAar(2025));
    ASSERT_EQ(r.trinnskattLinjer.size(), 5u);
    EXPECT_EQ(r.trinnskattLinjer[4].fra, 1410750);
    // The top bracket has no upper limit, so its line ends at the income.
    EXPECT_EQ(r.trinnskattLinjer[4].til, 2000000);
    EXPECT_EQ(r.trinnskattLinjer[3].til, 1410750);
    // 88649×0.017 + 391100×0.04 + 245250×0.137 + 468350×0.167 + 589250×0.177
    EXPECT_EQ(r.trinnskatt, d("233261.983"));
}

// A negative income stays the net figure, and the effective rate is 0 instead of a division by an
// income of 0.
TEST(Skatt, NoIncomeGivesNothing) {
    for (const char* inntekt : {"0", "-25000"}) {
        const auto r = s::beregnSkatt(d(inntekt));
        EXPECT_EQ(r.totalSkatt, 0) << inntekt;
        EXPECT_EQ(r.effektivSatsProsent, 0) << inntekt;
        EXPECT_EQ(r.nettoEtterSkatt, d(inntekt)) << inntekt;
        EXPECT_TRUE(r.trinnskattLinjer.empty()) << inntekt;
        EXPECT_EQ(r.satser.inntektsaar, 2025) << inntekt;  // the default set
    }
}

// A year after the newest set uses the newest, and years before the first set use the first: 1990
// gets 2025.
TEST(Skatt, ParameterSetPerYear) {
    const std::pair<int, int> tilfeller[] = {{2024, 2025}, {2025, 2025}, {2026, 2026}, {2027, 2026}, {1990, 2025}};
    for (auto [aar, sett] : tilfeller) EXPECT_EQ(s::skattesatserForAar(aar).inntektsaar, sett) << aar;
    EXPECT_EQ(s::skattesatserForAar(2026).trygdeavgiftSats, d("0.108"));
    EXPECT_EQ(s::skattesatserForAar(2026).trinnskatt[4].sats, d("0.178"));
}

// Income is multiplied by days in the year over days passed, the date included: 2 July 2026 is day
// 183, so 100000 × 365 / 183. Zero or negative income gives 0.
TEST(Skatt, ScalingToAFullYear) {
    struct Tilfelle {
        const char* inntekt;
        const char* dato;
        const char* aarsinntekt;
    };
    const Tilfelle tilfeller[] = {
        {"100000", "2026-07-02", "199453.55191256830601"},
        {"100000", "2026-12-31", "100000"},
        {"100000", "2024-12-31", "100000"},  // leap year: day 366 of 366
        {"1000", "2024-01-01", "366000"},
        {"0", "2026-03-01", "0"},
        {"-500", "2026-03-01", "0"},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(s::ekstrapolerAarsinntekt(d(t.inntekt), Dato::fraTekst(t.dato)).tekst(), t.aarsinntekt)
            << t.inntekt << " " << t.dato;
}
