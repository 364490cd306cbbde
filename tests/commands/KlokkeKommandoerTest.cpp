// The page's "today" is the core's clock, also when the clock is set for a run.
#include "support/KommandoTest.h"

namespace {

struct KlokkeKommando : brakvo::test::KommandoTest {
    // Late in the evening in Oslo on the last day of a year: UTC is still a day behind.
    KlokkeKommando() { kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-12-31T23:30:00.000Z")); }
};

}  // namespace

TEST_F(KlokkeKommando, TodayIsTheLocalDateOfTheCoresClock) { EXPECT_EQ(ok("klokke.iDag"), "2027-01-01"); }
