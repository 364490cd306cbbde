// Figures from the page have sane bounds at the command boundary: money is a plain decimal below
// 10^13, and days, months, years and kilometres each have a bound whose message names the field.
#include <gtest/gtest.h>

#include "support/KommandoTest.h"

namespace {

// Sends figures beyond the bounds through the commands and compares the exact message of each
// refusal, then sends figures at the bounds to show that they are taken. Most requests come from a
// valid one with a single field changed, so that field is what the refusal is about. The refused
// records are looked for in the listings before anything valid is saved; in the other order the
// empty lists would prove nothing.
class Tallgrenser : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
    }
    std::string melding(const char* kommando, const Json& args) { return feil(kommando, args)["feil"]; }
};

TEST_F(Tallgrenser, MoneyFromThePageIsAPlainDecimalWithinTheBound) {
    // Takes the debit as JSON, not as text, so that a case can send a real number as well. The
    // credit of 100 is always readable, which leaves debet as the only field to refuse.
    const auto linjer = [](Json debet) {
        return Json::array({{{"kontoId", 1}, {"debet", debet}}, {{"kontoId", 2}, {"kredit", "100"}}});
    };
    // The form is judged as well as the size: 1E5 is only 100000, far below the bound, yet refused
    // for its exponent. 10000000000000 is exactly 10^13 and the first amount too large. The number
    // 2e13 passes as to form and is echoed in plain digits.
    const struct {
        Json debet;
        const char* melding;
    } tilfeller[] = {
        {"1e999999", "Ugyldig beløp i debet: \"1e999999\"."},
        {"1E5", "Ugyldig beløp i debet: \"1E5\"."},
        {"10000000000000", "Beløpet i debet er utenfor gyldig område: \"10000000000000\"."},
        {Json(2e13), "Beløpet i debet er utenfor gyldig område: \"20000000000000\"."},
        {"abc", "Ugyldig verdi for \"debet\": ventet et desimaltall."},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(melding("bilagsskjema.balanse", {{"linjer", linjer(t.debet)}}), t.melding) << t.debet.dump();
    // The largest amount with two decimals below 10^13. It is weighed against the credit of 100,
    // so the answer is an ordinary "does not balance" and not an error.
    EXPECT_EQ(ok("bilagsskjema.balanse", {{"linjer", linjer("9999999999999.99")}})["balanserer"], false);
}

TEST_F(Tallgrenser, DaysMonthsYearsAndKilometresHaveBoundsNamingTheField) {
    const Json tur = {
        {"dato", "2026-03-03"}, {"sats", "3.50"}, {"fra", "Oslo"}, {"til", "Bergen"}, {"formal", "Kundemøte"}};
    const auto medKm = [&](Json km) {
        Json t = tur;
        t["kilometer"] = km;
        return t;
    };
    const Json plan = {{"navn", "Forsikring"}, {"totalBeloep", "1200"}, {"startDato", "2026-03-01"},
                       {"antallMaaneder", 12}, {"kontoKostnad", 6300},  {"kontoForskudd", 1740}};
    // Changes a copy, so plan stays valid for the next case, and wraps it in the key the command
    // reads.
    const auto planMed = [&](const char* felt, Json verdi) {
        Json p = plan;
        p[felt] = verdi;
        return Json{{"periodisering", p}};
    };
    const Json eiendel = {{"navn", "Maskin"}, {"kjopDato", "2026-01-01"}, {"kjopBeloep", "9000"}, {"levetidAar", 5}};
    const auto eiendelMed = [&](Json levetid) {
        Json e = eiendel;
        e["levetidAar"] = levetid;
        return Json{{"eiendel", e}};
    };
    // Kilometres enter through two commands, and both are held to the bound, each with its own
    // wording. "1e308" and "1e3" fail as to form, even though 1e3 would be within 20000, while
    // "20000.1" is read and then found too large. For days, 367 is the first value above the
    // bound.
    const struct {
        const char* kommando;
        Json args;
        const char* melding;
    } tilfeller[] = {
        {"fradrag.beregnDiett",
         {{"reisedato", "2026-03-01"}, {"type", "med_overnatting"}, {"dager", 100000000}},
         "Antall dager må være et helt tall fra 1 til 366."},
        {"fradrag.bokforDiett",
         {{"reisedato", "2026-03-01"}, {"type", "med_overnatting"}, {"dager", 367}},
         "Antall dager må være et helt tall fra 1 til 366."},
        {"kjorebok.lagreKjoring", medKm("1e308"), "Ugyldig antall kilometer: \"1e308\"."},
        {"adresseCacheDb.lagreRute",
         {{"fra", "Oslo"}, {"til", "Bergen"}, {"km", "1e3"}},
         "Ugyldig antall kilometer: \"1e3\"."},
        {"kjorebok.lagreKjoring", medKm("20000.1"), "Antall kilometer må være over 0 og høyst 20000 km."},
        {"adresseCacheDb.lagreRute",
         {{"fra", "Oslo"}, {"til", "Bergen"}, {"km", "-5"}},
         "Kilometer må være over 0 og høyst 20000 km."},
        {"adresseCacheDb.lagreRute",
         {{"fra", "Oslo"}, {"til", "Bergen"}, {"km", "25000"}},
         "Kilometer må være over 0 og høyst 20000 km."},
        {"periodisering.lagre", planMed("antallMaaneder", 1000000000000),
         "Antall måneder må være et helt tall fra 1 til 600."},
        {"periodisering.lagre", planMed("totalBeloep", "0.001"),
         "Totalbeløpet må være i hele øre (høyst to desimaler)."},
        {"eiendeler.lagre", eiendelMed(1000), "Levetid må være et helt tall fra 1 til 100."},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(melding(t.kommando, t.args), t.melding) << t.kommando << t.args.dump();
    // Checks that the refused trips, plans and routes were not saved before the message was given.
    EXPECT_EQ(ok("kjorebok.liste", {{"aar", 2026}})["turer"].size(), 0u);
    EXPECT_EQ(ok("periodisering.oversikt")["planer"].size(), 0u);
    EXPECT_TRUE(ok("adresseCacheDb.hentRute", {{"fra", "Oslo"}, {"til", "Bergen"}}).is_null());

    // At the bounds the figures are taken.
    ok("kjorebok.lagreKjoring", medKm("20000"));
    ok("periodisering.lagre", planMed("antallMaaneder", 600));
    // One day less than the refused 367. That an amount comes back is enough, since its size is
    // not what is tested.
    EXPECT_EQ(ok("fradrag.beregnDiett", {{"reisedato", "2026-03-01"}, {"type", "med_overnatting"}, {"dager", 366}})
                  .contains("beloep"),
              true);
}

}  // namespace
