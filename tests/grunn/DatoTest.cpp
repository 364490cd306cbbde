/*
 * Checks calendar dates and the clock that supplies them. Dates go in as text, are stepped by
 * months or days and come back as text, so parsing, arithmetic and formatting are tested together.
 * The clock is fixed at an instant, and its local day is read under a time zone the test sets
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "grunn/Dato.h"
#include "grunn/Klokke.h"

using brakvo::grunn::Dato;

TEST(Dato, OnlyCalendarDatesWithFourDigitYears) {
    for (const char* ok : {"2024-02-29", "2026-12-31", "2000-02-29", "0001-01-01"}) EXPECT_TRUE(Dato::prov(ok)) << ok;
    for (const char* feil : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "26-01-01",
                             "2026-1-01", "2026/01/01", "2026-01-01T00:00", "", "20260-01-01"})
        EXPECT_FALSE(Dato::prov(feil)) << feil;
    try {
        Dato::fraTekst("2026-02-30");
        // Reached only when nothing was thrown, which would otherwise leave the message unchecked.
        FAIL();
    } catch (const brakvo::grunn::UgyldigDato& e) {
        EXPECT_STREQ(e.what(), "Ugyldig dato: \"2026-02-30\".");
    }
}

TEST(Dato, MonthSteppingClampsToTheMonthsEnd) {
    // The day is cut to the length of the target month, and the year follows the month: 2026-01-10
    // minus 25 months goes back two years to January 2024, then one month more to 2023-12-10.
    const std::tuple<const char*, int, const char*> tilfeller[] = {
        {"2026-01-31", 1, "2026-02-28"},  {"2024-01-31", 1, "2024-02-29"}, {"2024-02-29", 12, "2025-02-28"},
        {"2026-03-31", -1, "2026-02-28"}, {"2026-12-15", 1, "2027-01-15"}, {"2026-01-15", -1, "2025-12-15"},
        {"2026-05-31", 3, "2026-08-31"},  {"2026-08-31", 1, "2026-09-30"}, {"2026-01-10", -25, "2023-12-10"},
    };
    for (auto [fra, n, til] : tilfeller) EXPECT_EQ(Dato::fraTekst(fra).leggTilMaaneder(n).tekst(), til) << fra << n;
}

TEST(Dato, DayArithmetic) {
    EXPECT_EQ(Dato::fraTekst("2026-12-31").leggTilDager(1).tekst(), "2027-01-01");
    EXPECT_EQ(Dato::fraTekst("2024-03-01").leggTilDager(-1).tekst(), "2024-02-29");
    // Days count from 1: the six months before July 2026 hold 181 days, so 2 July is day 183.
    EXPECT_EQ(Dato::fraTekst("2026-07-02").dagIAaret(), 183);
    EXPECT_EQ(Dato::fraTekst("1970-01-01").dagnummer(), 0);
    EXPECT_LT(Dato::fraTekst("2026-01-31"), Dato::fraTekst("2026-02-01"));
}

TEST(Klokke, FixedClockGivesLocalDateAndUtcStamp) {
    namespace k = brakvo::grunn::klokke;
    // The local date is Oslo's whatever zone the run was started in; the zone is set back after.
    const char* forrige = std::getenv("TZ");
    // Copied before setenv, which may overwrite or invalidate the text getenv points to.
    const std::string forrigeSone = forrige ? forrige : "";
    ::setenv("TZ", "Europe/Oslo", 1);
    ::tzset();
    // 23:30 UTC on 31 December is already 1 January in Oslo.
    brakvo::grunn::Klokke klokke(k::lesIso("2026-12-31T23:30:00.250Z"));
    EXPECT_EQ(klokke.naaIso(), "2026-12-31T23:30:00.250Z");
    EXPECT_EQ(klokke.iDagUtc().tekst(), "2026-12-31");
    EXPECT_EQ(klokke.iDag().tekst(), "2027-01-01");
    if (forrige) {
        ::setenv("TZ", forrigeSone.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    klokke.settFast(k::lesIso("2026-03-15"));
    EXPECT_EQ(klokke.naaIso(), "2026-03-15T00:00:00.000Z");
}
