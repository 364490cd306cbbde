// The periodic-posting screens' commands as the bridge runs them: the editors' whole-number
// fields, the standard receipt crossing as base64, and the post buttons working on the core's today.
#include <string>

#include "support/KommandoTest.h"

namespace {

class PeriodiskeKommandoer : public brakvo::test::KommandoTest {
protected:
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
    }
    Json plan(Json antallMaaneder) {
        return {{"navn", "Forsikring"},      {"totalBeloep", "1200"},
                {"startDato", "2026-03-01"}, {"antallMaaneder", antallMaaneder},
                {"kontoKostnad", 6300},      {"kontoForskudd", 1740}};
    }
};

TEST_F(PeriodiskeKommandoer, CountsMustBeWholeNumbers) {
    for (const Json& antall : {Json(2.5), Json(nullptr), Json("12")})
        EXPECT_EQ(feil("periodisering.lagre", {{"periodisering", plan(antall)}})["feil"],
                  "Antall måneder må være et helt tall (minst 1).")
            << antall.dump();
    const Json eiendel = {{"navn", "Maskin"}, {"kjopDato", "2026-01-01"}, {"kjopBeloep", "9000"}, {"levetidAar", 1.5}};
    EXPECT_EQ(feil("eiendeler.lagre", {{"eiendel", eiendel}})["feil"], "Levetid må være et helt antall år (minst 1).");
    EXPECT_EQ(ok("periodisering.oversikt")["planer"].size(), 0u);
}

TEST_F(PeriodiskeKommandoer, AnAccrualIsSavedListedAndPostedOnceForTodaysMonth) {
    ok("periodisering.lagre", {{"periodisering", plan(12)}});
    const Json o = ok("periodisering.oversikt");
    EXPECT_EQ(o["periodeNavn"], "Mar 2026");
    EXPECT_EQ(o["planer"][0]["tilstand"], "lopende");
    EXPECT_EQ(o["planer"][0]["forlopt"], 1);
    EXPECT_EQ(o["planer"][0]["postert"], 0);
    EXPECT_EQ(o["planer"][0]["forfalte"], 1);
    EXPECT_EQ(o["planer"][0]["maanedlig"], "100");
    EXPECT_EQ(ok("periodisering.beregn", {{"totalBeloep", "1000"}, {"antallMaaneder", 3}}),
              (Json{{"perMaaned", "333.33"}, {"totalt", "999.99"}}));
    EXPECT_EQ(ok("periodisering.bokfor")["antall"], 1);
    EXPECT_EQ(ok("periodisering.oversikt")["planer"][0]["postert"], 1);
    const Json igjen = ok("periodisering.bokfor");
    EXPECT_EQ(igjen["antall"], 0);
    EXPECT_EQ(igjen["feil"], Json::array());
}

TEST_F(PeriodiskeKommandoer, TheCardAsksForThePurchaseUntilItsAccountHasADebitOfTheCost) {
    const Json eiendel = {{"navn", "Maskin"}, {"kjopDato", "2026-01-15"}, {"kjopBeloep", "36000"}, {"levetidAar", 3}};
    ok("eiendeler.lagre", {{"eiendel", eiendel}});
    ok("periodisering.lagre", {{"periodisering", plan(12)}});
    const auto id = [&](int nr) {
        return db()->hentEn("SELECT id FROM konto WHERE nummer = $1", {std::int64_t{nr}})->heltall("id");
    };
    EXPECT_EQ(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"], (Json{{"kontoId", id(1230)},
                                                                             {"kontonummer", 1230},
                                                                             {"beloep", "36000"},
                                                                             {"dato", "2026-01-15"},
                                                                             {"beskrivelse", "Kjøp Maskin"}}));
    EXPECT_EQ(ok("periodisering.oversikt")["planer"][0]["kjopMangler"]["beskrivelse"], "Forskuddsbetaling Forsikring");

    // The depreciation only credits the asset account, and a smaller debit is not the purchase.
    ok("eiendeler.bokfor");
    int kjopNr = 0;
    const auto kjop = [&](int konto, const char* beloep) {
        auto d = db();
        ++kjopNr;
        const auto b = d->kjor(
                            "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet,"
                            " postert) VALUES ($1, $2, 2026, '2026-01-15', 'Kjøp', 'x', 1)",
                            {"kjop-" + std::to_string(kjopNr), std::int64_t{900 + kjopNr}})
                           .lastInsertId;
        d->kjor(
            "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, $2, $3, '0'),"
            " ($1, $4, '0', $3)",
            {b, id(konto), std::string(beloep), id(1920)});
        return b;
    };
    kjop(1230, "30000");
    EXPECT_FALSE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    // A purchase reversed is no purchase.
    const std::int64_t reversert = kjop(1230, "36000");
    EXPECT_TRUE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    ok("bilagDb.reverser", {{"id", reversert}});
    EXPECT_FALSE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    kjop(1230, "36000");
    EXPECT_TRUE(ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"].is_null());
    EXPECT_FALSE(ok("periodisering.oversikt")["planer"][0]["kjopMangler"].is_null());
    kjop(1740, "1200");
    EXPECT_TRUE(ok("periodisering.oversikt")["planer"][0]["kjopMangler"].is_null());
}

TEST_F(PeriodiskeKommandoer, TheStandardReceiptCrossesAsBase64AndTheListLeavesItsBytesOut) {
    const Json kostnad = {{"navn", "Leie"},
                          {"beloep", "1000"},
                          {"mvaSats", "0"},
                          {"kontoNr", 6300},
                          {"motkontoNr", 1920},
                          {"frekvens", "manedlig"},
                          {"nesteForfall", "2026-03-10"}};
    ok("fasteKostnader.lagre",
       {{"kostnad", kostnad}, {"kvittering", {{"data", "JVBERg=="}, {"filnavn", "avtale.pdf"}}}});
    Json o = ok("fasteKostnader.oversikt");
    EXPECT_EQ(o["kostnader"][0]["kvitteringStorrelse"], 4);
    EXPECT_TRUE(o["kostnader"][0]["kostnad"]["standardKvitteringData"].is_null());
    EXPECT_EQ(o["kostnader"][0]["frekvensNavn"], "Månedlig");
    EXPECT_EQ(o["antallForfalte"], 1);
    EXPECT_EQ(o["sumForfalte"], "1000");

    const std::string forStor((10 * 1024 * 1024 / 3 + 2) * 4, 'A');
    EXPECT_EQ(feil("fasteKostnader.lagre", {{"kostnad", kostnad}, {"kvittering", {{"data", forStor}}}})["feil"],
              "Kvitteringen er for stor (over 10 MB). Velg en mindre fil.");

    EXPECT_EQ(ok("fasteKostnader.bokfor")["melding"], "✓ Bokført 1 kostnad");
    o = ok("fasteKostnader.oversikt");
    EXPECT_EQ(o["antallForfalte"], 0);
    EXPECT_EQ(o["kostnader"][0]["kostnad"]["nesteForfall"], "2026-04-10");
}

}  // namespace
