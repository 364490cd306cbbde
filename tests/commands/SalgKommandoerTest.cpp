// The sales-side repository commands as the bridge runs them: camelCase JSON with decimals as
// text, the number written in the reply, and the screens' guards as {feil, kode}.
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"
#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

class SalgKommandoTest : public test::KommandoTest {
protected:
    std::int64_t kunde(const char* navn = "Kunde AS") {
        return ok("kundeDb.opprett", {{"kunde", {{"navn", navn}}}})["id"].get<std::int64_t>();
    }
    static Json linje(const char* tekst, Json pris) {
        return {{"beskrivelse", tekst}, {"antall", "2"}, {"enhet", "t"}, {"prisPerEnhet", pris}, {"mvaSats", "25"}};
    }
};

TEST_F(SalgKommandoTest, InvoiceFromThePageIsADraftWithTheNumberItGot) {
    const auto k = kunde();
    auto svar = ok("fakturaDb.opprett", {{"faktura",
                                          {{"nummer", 77},
                                           {"kundeId", k},
                                           {"fakturadato", "2026-03-10"},
                                           {"forfallsdato", "2026-03-24"},
                                           {"status", "sendt"},
                                           {"bilagsnummer", "1-2026"},
                                           {"reverseCharge", false},
                                           {"linjer", {linje("Arbeid", "1250.50"), linje("Reise", 300)}}}}});
    EXPECT_EQ(svar["nummer"], 1001);
    auto f = ok("fakturaDb.finn", {{"id", svar["id"]}});
    EXPECT_EQ(f["status"], "kladd");
    EXPECT_TRUE(f["bilagsnummer"].is_null());
    EXPECT_EQ(f["kundeId"], k);
    auto linjer = ok("fakturaDb.linjer", {{"fakturaId", svar["id"]}});
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0]["prisPerEnhet"], "1250.5");
    EXPECT_EQ(linjer[1]["prisPerEnhet"], "300");
    auto perFaktura = ok("fakturaDb.linjerPerFaktura");
    EXPECT_EQ(perFaktura[std::to_string(svar["id"].get<std::int64_t>())].size(), 2u);
    EXPECT_EQ(ok("fakturaDb.nesteFakturanummer"), 1002);

    for (const Json& ugyldig :
         {Json{{"fakturadato", "2026-03-10"}, {"forfallsdato", "2026-03-24"}, {"linjer", {linje("A", "1")}}},
          Json{{"kundeId", k},
               {"fakturadato", "2026-03-10"},
               {"forfallsdato", "2026-03-24"},
               {"linjer", {linje("A", "0"), linje(" ", "5")}}}})
        EXPECT_EQ(feil("fakturaDb.opprett", {{"faktura", ugyldig}})["feil"],
                  "Velg kunde og legg til minst én gyldig linje.");
    auto bad = feil("fakturaDb.opprett", {{"faktura",
                                           {{"kundeId", k},
                                            {"fakturadato", "10.03.2026"},
                                            {"forfallsdato", "2026-03-24"},
                                            {"linjer", {linje("A", "1")}}}}});
    EXPECT_EQ(bad["feil"], "Ugyldig dato: \"10.03.2026\".");
    EXPECT_EQ(bad["kode"], "ugyldig_dato");
}

TEST_F(SalgKommandoTest, BookedInvoicesAreNotEditedOrDeletedDirectly) {
    const auto k = kunde();
    auto id = ok("fakturaDb.opprett", {{"faktura",
                                        {{"kundeId", k},
                                         {"fakturadato", "2026-03-10"},
                                         {"forfallsdato", "2026-03-24"},
                                         {"linjer", {linje("A", "1")}}}}})["id"];
    const Json endring = {{"id", id},
                          {"endring",
                           {{"kundeId", k},
                            {"fakturadato", "2026-03-11"},
                            {"forfallsdato", "2026-03-25"},
                            {"deresReferanse", "PO-1"},
                            {"notat", ""},
                            {"linjer", {linje("Ny", "10")}}}}};
    ok("fakturaDb.oppdater", endring);
    EXPECT_EQ(ok("fakturaDb.finn", {{"id", id}})["deresReferanse"], "PO-1");
    (*kontekst.database().leie()).kjor("UPDATE faktura SET status = 'sendt', bilagsnummer = '4-2026'");
    auto svar = feil("fakturaDb.oppdater", endring);
    EXPECT_EQ(svar["feil"], "Fakturaen er bokført. Endringer lagres ved å rebokføre den.");
    EXPECT_EQ(svar["kode"], "allerede_bokfort");
    EXPECT_EQ(feil("fakturaDb.slett", {{"id", id}})["kode"], "allerede_bokfort");
    EXPECT_EQ(ok("fakturaDb.aapne").size(), 1u);
}

TEST_F(SalgKommandoTest, CustomerCommandsCheckTheEditorsRulesAndGuardQuotes) {
    auto a = ok("kundeDb.opprett", {{"kunde", {{"navn", "A"}, {"nummer", 5}}}});
    EXPECT_EQ(a["nummer"], 1001);
    EXPECT_EQ(feil("kundeDb.opprett", {{"kunde", {{"navn", " "}}}})["feil"], "Navn er påkrevd.");
    EXPECT_EQ(feil("kundeDb.opprett", {{"kunde", {{"navn", "B"}, {"betalingsfristDager", 2.5}}}})["feil"],
              "Betalingsfrist må være et helt antall dager mellom 1 og 90.");
    auto k = ok("kundeDb.finn", {{"id", a["id"]}});
    k["epost"] = "post@a.no";
    ok("kundeDb.oppdater", {{"kunde", k}});
    EXPECT_EQ(ok("kundeDb.alle")[0]["epost"], "post@a.no");

    ok("tilbudDb.opprett", {{"tilbud",
                             {{"kundeId", a["id"]},
                              {"tittel", "T"},
                              {"dato", "2026-03-10"},
                              {"gyldigTil", "2026-04-10"},
                              {"status", "kladd"},
                              {"linjer", {linje("Arbeid", "100")}}}}});
    auto svar = feil("kundeDb.slett", {{"id", a["id"]}});
    EXPECT_EQ(svar["feil"], "Kunden har tilbud og kan ikke slettes. Slett tilbudene først.");
    EXPECT_EQ(svar["kode"], "har_tilbud");
}

TEST_F(SalgKommandoTest, QuoteCommandsOrderLinesReplaceUnderTheSameNumberAndConvert) {
    const auto k = kunde();
    const Json tilbud = {
        {"kundeId", k},      {"prosjektId", nullptr}, {"tittel", "Bad"},
        {"beskrivelse", ""}, {"dato", "2026-03-10"},  {"gyldigTil", "2026-04-10"},
        {"status", "kladd"}, {"notat", ""},           {"linjer", {linje("A", "99.99"), linje("B", 10)}}};
    auto laget = ok("tilbudDb.opprett", {{"tilbud", tilbud}});
    EXPECT_EQ(laget["nummer"], 1);
    auto linjer = ok("tilbudDb.linjer", {{"tilbudId", laget["id"]}});
    EXPECT_EQ(linjer[0]["sortering"], 0);
    EXPECT_EQ(linjer[1]["sortering"], 1);
    EXPECT_EQ(linjer[0]["prisPerEnhet"], "99.99");

    ok("tilbudDb.oppdaterStatus", {{"id", laget["id"]}, {"status", "sendt"}});
    EXPECT_EQ(feil("tilbudDb.oppdaterStatus", {{"id", laget["id"]}, {"status", "konvertert"}})["kode"],
              "ugyldig_status");
    Json endret = tilbud;
    endret["tittel"] = "Bad og vaskerom";
    endret["status"] = "akseptert";
    auto ny = ok("tilbudDb.erstatt", {{"id", laget["id"]}, {"tilbud", endret}});
    EXPECT_EQ(ny["nummer"], 1);
    EXPECT_TRUE(ok("tilbudDb.hent", {{"id", laget["id"]}}).is_null());

    auto fakturaId = ok("tilbudDb.konverterTilFaktura", {{"id", ny["id"]}});
    auto f = ok("fakturaDb.finn", {{"id", fakturaId}});
    EXPECT_EQ(f["notat"], "Bad og vaskerom");
    EXPECT_EQ(f["vaarReferanse"], "Tilbud 1");
    EXPECT_EQ(feil("tilbudDb.konverterTilFaktura", {{"id", ny["id"]}})["feil"], "Tilbudet er allerede konvertert");
    EXPECT_EQ(feil("tilbudDb.slett", {{"id", ny["id"]}})["feil"],
              "Konverterte tilbud kan ikke slettes. Krediter fakturaen først.");
    EXPECT_EQ(ok("tilbudDb.markerUtlopte"), 0);
}

TEST_F(SalgKommandoTest, TemplateSaveChecksTheEditorsRulesAndRewritesLinesWithTheFields) {
    const auto k = kunde();
    const Json mal = {{"kundeId", k},
                      {"navn", "Retainer"},
                      {"frekvens", "manedlig"},
                      {"startDato", "2026-01-01"},
                      {"nesteDato", "2026-04-01"},
                      {"aktiv", true},
                      {"linjer", {linje("Drift", "5000")}}};
    auto id = ok("gjentakendeFakturaDb.opprett", {{"mal", mal}});
    Json utenLinjer = mal;
    utenLinjer["linjer"] = Json::array();
    EXPECT_EQ(feil("gjentakendeFakturaDb.opprett", {{"mal", utenLinjer}})["feil"], "Legg til minst én linje");

    ok("gjentakendeFakturaDb.oppdater", {{"id", id},
                                         {"endringer", {{"navn", "Retainer 2"}, {"sluttDato", "2026-12-31"}}},
                                         {"linjer", {linje("Drift", "5500"), linje("Lisens", "200")}}});
    auto linjer = ok("gjentakendeFakturaDb.linjer", {{"malId", id}});
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[1]["rekkefolge"], 1);
    EXPECT_EQ(linjer[0]["prisPerEnhet"], "5500");

    auto svar = feil("gjentakendeFakturaDb.oppdater",
                     {{"id", id}, {"endringer", {{"navn", "Endret"}}}, {"linjer", {linje(" ", "1")}}});
    EXPECT_EQ(svar["feil"], "Linje 1 mangler beskrivelse");
    auto lagret = ok("gjentakendeFakturaDb.finn", {{"id", id}});
    EXPECT_EQ(lagret["navn"], "Retainer 2");
    EXPECT_EQ(lagret["sluttDato"], "2026-12-31");
    EXPECT_EQ(ok("gjentakendeFakturaDb.linjer", {{"malId", id}}).size(), 2u);

    ok("gjentakendeFakturaDb.oppdater", {{"id", id}, {"endringer", {{"sluttDato", nullptr}, {"aktiv", false}}}});
    lagret = ok("gjentakendeFakturaDb.finn", {{"id", id}});
    EXPECT_TRUE(lagret["sluttDato"].is_null());
    EXPECT_EQ(lagret["aktiv"], false);
    EXPECT_EQ(ok("gjentakendeFakturaDb.aktive").size(), 0u);
    EXPECT_EQ(feil("gjentakendeFakturaDb.oppdater", {{"id", id}, {"endringer", {{"navn", nullptr}}}})["kode"],
              "ugyldig_argument");
    ok("gjentakendeFakturaDb.slett", {{"id", id}});
    EXPECT_TRUE(ok("gjentakendeFakturaDb.alle").empty());
}

}  // namespace

namespace {

// The quote and template screens' commands: lines with empty fields as null, the list after the
// sweep, the status life kept on the repository's own commands, one generation per date shown.
TEST_F(SalgKommandoTest, QuoteAndTemplateScreensSaveStepConvertAndGenerateOnce) {
    const auto k = kunde("Kari Bygg AS");
    const Json tomLinje = {{"beskrivelse", "Fliser"}, {"antall", nullptr}, {"enhet", ""},
                           {"prisPerEnhet", "99.99"}, {"mvaSats", "25"},   {"rabattProsent", nullptr}};
    auto lagret = ok("tilbudRedigering.lagre", {{"tilbudId", nullptr},
                                                {"kundeId", k},
                                                {"tittel", "Bad"},
                                                {"dato", "2026-03-10"},
                                                {"gyldigTil", ""},
                                                {"markerSendt", false},
                                                {"linjer", {tomLinje}}});
    EXPECT_EQ(ok("tilbudRedigering.beregn", {{"linjer", {tomLinje}}})["brutto"], "125");
    auto liste = ok("tilbudListe.liste");
    EXPECT_EQ(liste["rader"][0]["kundenavn"], "Kari Bygg AS");
    EXPECT_EQ(liste["rader"][0]["tilbud"]["status"], "kladd");  // no valid-until date: never expires
    auto linjer = ok("tilbudDb.linjer", {{"tilbudId", lagret["id"]}});
    EXPECT_EQ(linjer[0]["antall"], "1");
    EXPECT_EQ(linjer[0]["enhet"], "stk");

    EXPECT_EQ(feil("tilbudDb.konverterTilFaktura", {{"id", lagret["id"]}})["kode"], "ikke_akseptert");
    ok("tilbudDb.oppdaterStatus", {{"id", lagret["id"]}, {"status", "avslatt"}});
    EXPECT_EQ(feil("tilbudDb.oppdaterStatus", {{"id", lagret["id"]}, {"status", "akseptert"}})["kode"],
              "ugyldig_status");

    const auto mal = ok("gjentakendeFaktura.lagre", {{"malId", nullptr},
                                                     {"kundeId", k},
                                                     {"navn", "Drift"},
                                                     {"frekvens", "kvartalsvis"},
                                                     {"startDato", "2020-01-31"},
                                                     {"sluttDato", ""},
                                                     {"nesteDato", "2020-01-31"},
                                                     {"forfallsdager", nullptr},
                                                     {"linjer", {tomLinje}}});
    auto kort = ok("gjentakendeFaktura.liste")[0];
    EXPECT_TRUE(kort["genererbar"]);
    EXPECT_EQ(kort["mal"]["forfallsdager"], 1);
    ok("gjentakendeFaktura.genererFakturaFraMal", {{"malId", mal}, {"nesteDato", "2020-01-31"}});
    EXPECT_EQ(feil("gjentakendeFaktura.genererFakturaFraMal", {{"malId", mal}, {"nesteDato", "2020-01-31"}})["kode"],
              "GjentakendeFakturaFeil");
    EXPECT_EQ(ok("gjentakendeFaktura.liste")[0]["mal"]["nesteDato"], "2020-04-30");
    EXPECT_EQ(ok("fakturaDb.alle").size(), 1u);
}

}  // namespace
