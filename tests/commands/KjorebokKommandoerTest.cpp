// The driving-log screen's commands as the page calls them.
#include <gtest/gtest.h>

#include "support/KommandoTest.h"

using brakvo::test::KommandoTest;

namespace {
// Takes one trip through the driving log by command name on a seeded database: saved, listed for
// its year, its deduction worked out, then posted as a voucher. The ids that the list reports as
// unposted are what the posting is given, so each step needs the one before it.
struct KjorebokKommandoer : KommandoTest {};
}  // namespace

TEST_F(KjorebokKommandoer, ATripIsSavedListedAndPostedWithTheOthers) {
    ok("seed.seedHvisTom");
    const Json tur = {{"dato", "2026-03-03"}, {"kilometer", "12.345"}, {"sats", "3.50"},
                      {"fra", " Oslo "},      {"til", "Bergen"},       {"formal", "Kundemøte"}};
    const auto id = ok("kjorebok.lagreKjoring", tur);
    Json manglerDato = tur;
    manglerDato["dato"] = "2026-13-01";
    // The date is checked as a calendar date and not just for its pattern: month 13 is refused,
    // and the message quotes the text as it was sent.
    EXPECT_EQ(feil("kjorebok.lagreKjoring", manglerDato)["feil"], "Ugyldig dato: \"2026-13-01\".");
    Json tomKm = tur;
    tomKm["kilometer"] = "";
    EXPECT_EQ(feil("kjorebok.lagreKjoring", tomKm)["feil"], "Skriv inn antall kilometer.");

    const Json liste = ok("kjorebok.liste", {{"aar", 2026}});
    ASSERT_EQ(liste["turer"].size(), 1u);
    EXPECT_EQ(liste["turer"][0]["fra"], "Oslo");
    // The trip keeps the exact product, 12.345 × 3.5 = 43.2075, while the sum is rounded to 43.21.
    EXPECT_EQ(liste["turer"][0]["beloep"], "43.2075");
    EXPECT_EQ(liste["ubokforte"], Json::array({id}));
    EXPECT_EQ(liste["sumUbokfort"], "43.21");
    EXPECT_EQ(liste["sats"], "3.5");
    EXPECT_EQ(liste["utkast"], Json::array());

    EXPECT_EQ(ok("kjorebok.beregnetFradrag", {{"kilometer", "12.345"}, {"sats", "3.5"}}), "43.21");
    EXPECT_EQ(ok("kjorebok.beregnetFradrag", {{"kilometer", ""}, {"sats", "3.5"}}), nullptr);
    EXPECT_EQ(ok("kjorebok.aar").front(), 2027);

    const Json s = ok("kjorebok.bokforSamlebilag", {{"aar", 2026}, {"kjoringIder", liste["ubokforte"]}});
    EXPECT_EQ(s,
              (Json{{"bilagsnummer", "1-2026"}, {"antall", 1}, {"melding", "✓ Bokført 1 kjøring som bilag 1-2026"}}));
    // The same ids a second time are refused, since the first posting has taken them.
    EXPECT_EQ(feil("kjorebok.bokforSamlebilag", {{"aar", 2026}, {"kjoringIder", liste["ubokforte"]}})["kode"],
              "allerede_bokfort");
    EXPECT_EQ(feil("kjorebok.bokforSamlebilag", {{"aar", 2026}, {"kjoringIder", {"1"}}})["kode"], "ugyldig_argument");
}
