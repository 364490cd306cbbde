// The rules and tax commands as the page calls them: decimals cross as text both ways, and bad
// arguments come back as an error envelope with a Norwegian message.
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"
#include "support/KommandoTest.h"

using brakvo::commands::Json;

namespace {
// Two fixtures with nothing of their own, so the rules and the tax tests are reported as separate
// suites. Neither seeds any data: these commands compute from their arguments, from fixed tables
// and, where a date is left out, from the clock. The tests send arguments by command name and
// compare the answers as exact text.
class ReglerKommandoer : public brakvo::test::KommandoTest {};
class SkattKommandoer : public brakvo::test::KommandoTest {};
}  // namespace

TEST_F(ReglerKommandoer, TablesCarryLabelsPresetsAndRatesAsText) {
    const Json t = ok("regler.tabeller");
    ASSERT_EQ(t["bransjer"].size(), 10u);
    // The entries are read by index, so the order of the tables is part of what is checked, as
    // well as their labels.
    EXPECT_EQ(t["bransjer"][1]["noekkel"], "handverker");
    EXPECT_EQ(t["bransjer"][1]["synligeSeksjoner"][3], "tilbud");
    EXPECT_EQ(t["presets"][2]["seksjoner"].size(), 17u);
    EXPECT_EQ(t["kontoklasser"][4]["etikett"], "Lønnskostnad");
    EXPECT_EQ(t["fakturaStatus"][3]["tekst"], "Delvis betalt");
    EXPECT_EQ(t["fakturaFrekvenser"][1]["maaneder"], 2);
    EXPECT_EQ(t["fastKostnadFrekvenser"][3]["verdi"], "arlig");
    EXPECT_EQ(t["satser"]["statensKmSats"]["2025"], "3.5");
    EXPECT_EQ(t["satser"]["diettSatser"]["2026"]["medOvernatting"], "1012");
    EXPECT_EQ(t["mvaKontoTil"], 2720);

    // A year ahead still gets a mileage and a diet rate, but the home office rate is null there,
    // while 2024 has one. A caller must be ready for null in that field alone.
    const Json aar = ok("regler.satserForAar", {{"aar", 2030}});
    EXPECT_EQ(aar["kmSats"], "3.5");
    EXPECT_EQ(aar["diett"]["dagsdiettKort"], "397");
    EXPECT_TRUE(aar["hjemmekontorStandard"].is_null());
    EXPECT_EQ(ok("regler.satserForAar", {{"aar", 2024}})["hjemmekontorStandard"], "2128");
}

TEST_F(ReglerKommandoer, InvoiceSumsFromLinesGivenAsText) {
    const Json svar = ok("regler.fakturaSummer",
                         {{"linjer",
                           {{{"antall", "3"}, {"prisPerEnhet", "33.335"}, {"rabattProsent", "0"}, {"mvaSats", "25"}},
                            {{"antall", 2}, {"prisPerEnhet", "99.99"}, {"rabattProsent", "10"}, {"mvaSats", "15"}}}}});
    EXPECT_EQ(svar["linjer"][0]["beloepEksMva"], "100.01");
    EXPECT_EQ(svar["linjer"][0]["mvaBeloep"], "25");
    EXPECT_EQ(svar["linjer"][1]["beloepInkMva"], "206.98");  // 179.98 + 27.00 (26.997)
    EXPECT_EQ(svar["sumEksMva"], "279.99");
    EXPECT_EQ(svar["sumMva"], "52");
    EXPECT_EQ(svar["totalsum"], "331.99");

    // A decimal comma is not accepted; the text must use a point. A value of the wrong form names
    // the field, while a missing field, tried below, names the command too and says which type it
    // expected.
    const Json f =
        feil("regler.fakturaSummer",
             {{"linjer", {{{"antall", "1,5"}, {"prisPerEnhet", "1"}, {"rabattProsent", "0"}, {"mvaSats", "25"}}}}});
    EXPECT_EQ(f["feil"], "Ugyldig verdi for \"antall\": ventet et desimaltall.");
    EXPECT_EQ(f["kode"], "ugyldig_argument");
    EXPECT_EQ(feil("regler.fakturaSummer", {{"linjer", {{{"antall", "1"}}}}})["feil"],
              "Ugyldig argument \"prisPerEnhet\" til regler.fakturaSummer: ventet desimaltall.");
}

TEST_F(ReglerKommandoer, DueDatesAndTheirErrors) {
    // An invoice's due date over a month's end, a leap day and a year's end; 0 days: the invoice date.
    const struct {
        const char* fakturadato;
        int dager;
        const char* forfall;
    } fakturaer[] = {{"2026-03-10", 30, "2026-04-09"},
                     {"2024-02-15", 14, "2024-02-29"},
                     {"2026-12-20", 14, "2027-01-03"},
                     {"2026-03-10", 0, "2026-03-10"}};
    for (const auto& f : fakturaer)
        EXPECT_EQ(ok("regler.forfallsdato", {{"fakturadato", f.fakturadato}, {"betalingsfristDager", f.dager}}),
                  f.forfall)
            << f.fakturadato << " + " << f.dager;
    // An impossible date is an error here and in nesteForfall; it is not moved to a real day.
    EXPECT_EQ(feil("regler.forfallsdato", {{"fakturadato", "2026-02-30"}, {"betalingsfristDager", 14}})["feil"],
              "Ugyldig dato: \"2026-02-30\".");
    // When the target month is too short, its last day is used: 31 January plus one month is 29
    // February in a leap year, and 31 August plus six months is 28 February.
    EXPECT_EQ(ok("regler.nesteForfall", {{"dato", "2024-01-31"}, {"frekvens", "manedlig"}}), "2024-02-29");
    EXPECT_EQ(ok("regler.beregnNesteForfall", {{"dato", "2026-08-31"}, {"frekvens", "halvarlig"}}), "2027-02-28");
    EXPECT_EQ(feil("regler.nesteForfall", {{"dato", "2026-02-30"}, {"frekvens", "manedlig"}})["feil"],
              "Ugyldig dato: \"2026-02-30\".");
    EXPECT_EQ(feil("regler.nesteForfall", {{"dato", "2026-01-01"}, {"frekvens", "ukentlig"}})["kode"],
              "ukjent_frekvens");
    // This check answers true or false and does not fail on bad input. Whole numbers pass as a
    // number or as text; a fraction or a word gives false.
    EXPECT_EQ(ok("regler.gyldigBetalingsfristDager", {{"dager", 30}}), true);
    EXPECT_EQ(ok("regler.gyldigBetalingsfristDager", {{"dager", "30"}}), true);
    EXPECT_EQ(ok("regler.gyldigBetalingsfristDager", {{"dager", "30.5"}}), false);
    EXPECT_EQ(ok("regler.gyldigBetalingsfristDager", {{"dager", "tretti"}}), false);
}

TEST_F(ReglerKommandoer, DepreciationAndAccrualPlans) {
    // Two years of 333.33 leave 333.34 for the last, so the plan adds up to exactly 1000. Years
    // since purchase count from 0, so with a life of 3 the index 3 is past the end and gives 0.
    const Json a = ok("regler.avskrivningsplan",
                      {{"kjopBeloep", "1000"}, {"kjopDato", "2024-03-01"}, {"levetidAar", 3}, {"sisteAar", 2026}});
    EXPECT_EQ(a["aarligAvskrivning"], "333.33");
    ASSERT_EQ(a["plan"].size(), 3u);
    EXPECT_EQ(a["plan"][2], (Json{{"aar", 2026}, {"aarSidenKjop", 2}, {"beloep", "333.34"}}));
    EXPECT_EQ(ok("regler.avskrivningForAar", {{"kjopBeloep", "1000"}, {"levetidAar", 3}, {"aarSidenKjop", 3}}), "0");

    // The plan goes by calendar month and crosses the year's end: November, December, January. A
    // start on the 15th still gives the first month its place, and the last period takes the
    // rounding remainder.
    const Json p =
        ok("regler.periodiseringsplan", {{"totalBeloep", "1000"}, {"antallMaaneder", 3}, {"startDato", "2026-11-15"}});
    EXPECT_EQ(p["maanedligBeloep"], "333.33");
    EXPECT_EQ(p["perioder"][2], (Json{{"aar", 2027}, {"maaned", 1}, {"beloep", "333.34"}}));
}

TEST_F(ReglerKommandoer, VatAccountAndSettlement) {
    // The rate may be text or a number. A rate of zero has no input VAT to post, so the answer is
    // null and not an account.
    EXPECT_EQ(ok("regler.inngaaendeMvaKonto", {{"sats", "15"}}), 2711);
    EXPECT_TRUE(ok("regler.inngaaendeMvaKonto", {{"sats", 0}}).is_null());
    const Json o = ok("regler.beregnMvaOppgjor",
                      {{"kontoer",
                        {{{"kontoNr", 2700}, {"kontoNavn", "Utgående MVA"}, {"sumDebet", "0"}, {"sumKredit", "2500"}},
                         {{"kontoNr", 2710}, {"kontoNavn", "Inngående MVA"}, {"sumDebet", "3000"}, {"sumKredit", "0"}},
                         {{"kontoNr", 2740}, {"kontoNavn", "Oppgjør"}, {"sumDebet", "1"}, {"sumKredit", "0"}}}}});
    // 2500 out less 3000 in is −500, a negative amount to pay. The debit of 1 on account 2740
    // changes neither this figure nor the list of input accounts.
    EXPECT_EQ(o["aaBetale"], "-500");
    EXPECT_EQ(o["utgaende"][0]["sum"], "2500");
    EXPECT_EQ(o["inngaende"].size(), 1u);
}

TEST_F(SkattKommandoer, EstimateAndScaling) {
    const Json r = ok("skatt.beregn", {{"inntekt", "500000"}, {"aar", 2026}});
    EXPECT_EQ(r["totalSkatt"], "147636.6");
    // 147636.6 / 500000 is 29.52732 %, handed over without rounding.
    EXPECT_EQ(r["effektivSatsProsent"], "29.52732");
    EXPECT_EQ(r["trinnskattLinjer"][1]["til"], "500000");
    EXPECT_EQ(r["satser"]["inntektsaar"], 2026);
    // Without a year, the clock's year.
    for (const auto& [naa, aar, fradrag] : {std::tuple{"2025-06-01T12:00:00Z", 2025, "108550"},
                                            {"2026-03-15T12:00:00Z", 2026, "114540"},
                                            {"2031-01-01T12:00:00Z", 2026, "114540"}}) {
        // The year reported is that of the rates in use, not the clock's: in 2031 the rates for
        // 2026 are still applied.
        kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso(naa));
        const Json utenAar = ok("skatt.beregn", {{"inntekt", "120000"}});
        EXPECT_EQ(utenAar["satser"]["inntektsaar"], aar) << naa;
        EXPECT_EQ(utenAar["personfradragBrukt"], fradrag) << naa;
    }
    // A year before the first table gets an answer too: 2024 has the same personfradrag as 2025
    // above, and there are two tables in all.
    EXPECT_EQ(ok("skatt.satserForAar", {{"aar", 2024}})["personfradrag"], "108550");
    EXPECT_EQ(ok("skatt.satser").size(), 2u);

    // 2 July is day 183 of 365, so 100000 × 365 / 183, given to twenty significant digits. Without
    // a date the clock's day is used, and on 31 December the whole year has passed and the income
    // comes back unchanged.
    EXPECT_EQ(ok("skatt.ekstrapolerAarsinntekt", {{"inntekt", "100000"}, {"dato", "2026-07-02"}}),
              "199453.55191256830601");
    kontekst.klokke().settFast(brakvo::grunn::klokke::lesIso("2026-12-31T12:00:00Z"));
    EXPECT_EQ(ok("skatt.ekstrapolerAarsinntekt", {{"inntekt", "100000"}}), "100000");
    // A JSON boolean is refused and not read as 1.
    EXPECT_EQ(feil("skatt.beregn", {{"inntekt", true}})["feil"],
              "Ugyldig verdi for \"inntekt\": ventet et desimaltall.");
}
