// One term of a new VAT-registered carpenter posted through the program's commands — the voucher
// form, "Bokfør kjøpet", a fixed cost, a material-cost import and an invoice — must give one
// figure on the VAT screen, in the return's file and on the VAT accounts; a voucher whose codes and
// VAT lines part is named on the screen with its difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/poster/Bytekonvertering.h"
#include "domain/mva/MvaEksport.h"
#include "support/KommandoTest.h"

using namespace brakvo;

namespace {

const std::filesystem::path kXsd = std::filesystem::path(BRAKVO_TEST_DIR) / "formats" / "mva" / "golden" /
                                   "no.skatteetaten.fastsetting.avgift.mva.skattemeldingformerverdiavgift.v1.0.xsd";

class MvaAvstemming : public test::KommandoTest {
protected:
    void SetUp() override {
        ok("seed.seedHvisTom");
        ok("onboarding.lagreFirma",
           {{"bransje", "handverker"},
            {"firma", {{"navn", "Snekker Hansen"}, {"organisasjonsnummer", "974760673"}, {"mvaRegistrert", true}}}});
    }

    std::int64_t konto(int nr) { return ok("kontoDb.finn", {{"nummer", nr}})["id"].get<std::int64_t>(); }

    Json postFraSkjema(const char* dato, const char* tekst, Json linjer) {
        return ok("bilagsskjema.lagre",
                  {{"skjema", {{"dato", dato}, {"beskrivelse", tekst}, {"postert", true}, {"linjer", linjer}}}});
    }

    // A receipt typed in as gross on the cost account against the bank, with the form's VAT line.
    void kvitteringMedForslag(const char* dato, int kostnadskonto, const char* brutto) {
        Json linjer = {{{"kontoId", konto(kostnadskonto)}, {"debet", brutto}},
                       {{"kontoId", konto(1920)}, {"kredit", brutto}}};
        const Json k = ok("bilagsskjema.mvaKontroll", {{"linjer", linjer}});
        ASSERT_EQ(k["forslag"].size(), 1u) << k.dump();
        ASSERT_TRUE(k["avvik"].is_string());
        linjer[0]["debet"] = k["forslag"][0]["netto"];
        linjer.push_back(k["forslag"][0]["mvaLinje"]);
        EXPECT_TRUE(ok("bilagsskjema.mvaKontroll", {{"linjer", linjer}})["avvik"].is_null());
        postFraSkjema(dato, "Kvittering", linjer);
    }

    grunn::Desimal vatKontoenesSaldo() {
        const auto r = db()->hentEn(
            "SELECT COALESCE(SUM(CAST(l.kredit AS REAL) - CAST(l.debet AS REAL)), 0) AS s FROM bilagslinje l "
            "JOIN konto k ON k.id = l.konto_id WHERE k.nummer >= 2700 AND k.nummer < 2720");
        return grunn::Desimal::fraDouble(r->flyttall("s")).avrund(2);
    }

    static bool skjemaGyldig(const std::string& xml, const std::filesystem::path& mappe) {
        const auto fil = mappe / "melding.xml";
        std::ofstream(fil, std::ios::binary) << xml;
        const std::string kommando =
            "xmllint --noout --schema '" + kXsd.string() + "' '" + fil.string() + "' >/dev/null 2>&1";
        return std::system(kommando.c_str()) == 0;
    }

    void bokforTerminen() {
        // The form: 1 250 on a cost account is proposed as 1 000 with 250 on 2710.
        kvitteringMedForslag("2026-03-02", 4300, "1250");
        // "Bokfør kjøpet": a tool of 48 000 without VAT, paid from the bank.
        ok("eiendeler.lagre",
           {{"eiendel",
             {{"navn", "Bordsag"}, {"kjopDato", "2026-03-03"}, {"kjopBeloep", "48000"}, {"levetidAar", 5}}}});
        const Json kjop = ok("eiendeler.oversikt")["eiendeler"][0]["kjopMangler"];
        Json linjer = kjop["linjer"];
        ASSERT_EQ(linjer.size(), 3u) << kjop.dump();
        EXPECT_EQ(linjer[1]["debet"], "12000");
        linjer[2]["kontoId"] = konto(1920);
        postFraSkjema("2026-03-03", "Kjøp Bordsag", linjer);
        // A fixed cost at 25 % whose VAT is a fraction of an øre: posted in whole øre.
        ok("fasteKostnader.lagre", {{"kostnad",
                                     {{"navn", "Regnskapsprogram"},
                                      {"beloep", "99.99"},
                                      {"mvaSats", "25"},
                                      {"kontoNr", 6552},
                                      {"motkontoNr", 1920},
                                      {"frekvens", "manedlig"},
                                      {"nesteForfall", "2026-03-05"},
                                      {"aktiv", true}}}});
        EXPECT_EQ(ok("fasteKostnader.bokfor")["antall"], 1);
        // Material: a 25 % and a 12 % purchase; a mixed-rate receipt is named, not coded.
        const std::string csv =
            "Dato;Tekst;Sum;MVA\n04.03.2026;Skruer;125,00;25,00\n05.03.2026;Dybel;112,00;12,00\n"
            "06.03.2026;Blandet;240,00;40,00\n";
        Json args = {{"data", data::uint8ToBase64(db::Blob(csv.begin(), csv.end()))},
                     {"datoKolonne", 0},
                     {"beskrivelseKolonne", 1},
                     {"belopKolonne", 2},
                     {"mvaKolonne", 3}};
        const Json visning = ok("dataImport.materialkostForhaandsvisning", args);
        ASSERT_EQ(visning["rader"].size(), 2u);
        EXPECT_EQ(visning["rader"][1]["mvaKode"], 12);
        ASSERT_EQ(visning["hoppetOver"].size(), 1u);
        EXPECT_EQ(visning["hoppetOver"][0]["linjenr"], 4);
        EXPECT_EQ(visning["hoppetOver"][0]["aarsak"],
                  "MVA 40,00 av 240,00 passer ingen sats (25, 15 eller 12 %) — blandede satser? Før kjøpet som eget "
                  "bilag.");
        args["linjer"] = {2, 3};
        args["kostnadskontoId"] = konto(4000);
        args["bankkontoId"] = konto(1920);
        EXPECT_EQ(ok("dataImport.importerMaterialkost", args)["antallOpprettet"], 2);
        // An invoice at three rates, booked.
        const auto kunde = ok("kundeDb.opprett", {{"kunde", {{"navn", "Kari Nordmann"}}}})["id"];
        const auto linje = [](const char* tekst, const char* pris, const char* sats) {
            return Json{{"beskrivelse", tekst}, {"antall", "1"}, {"prisPerEnhet", pris}, {"mvaSats", sats}};
        };
        ok("fakturaRedigering.lagre",
           {{"kundeId", kunde},
            {"fakturadato", "2026-03-09"},
            {"betalingsfristDager", 14},
            {"bokfor", true},
            {"linjer", {linje("Arbeid", "20000", "25"), linje("Mat", "1000", "15"), linje("Transport", "500", "12")}}});
    }
};

}  // namespace

TEST_F(MvaAvstemming, TheScreenTheFileAndTheVatAccountsGiveOneFigure) {
    bokforTerminen();

    const Json rapport = ok("mva.rapport", {{"aar", 2026}, {"termin", 2}});
    const Json& a = rapport["avstemming"];
    // Output 5 000 + 150 + 60; input 250 + 12 000 + 25 + 25 + 12.
    EXPECT_EQ(rapport["aaBetale"], "-7102");
    EXPECT_EQ(a["mvaKontoer"], "-7102");
    EXPECT_EQ(a["fastsattMerverdiavgift"], "-7102");
    EXPECT_EQ(a["differanse"], "0");
    EXPECT_EQ(a["bilag"], Json::array()) << a.dump();
    EXPECT_EQ(vatKontoenesSaldo(), grunn::Desimal(-7102));

    // The file carries what the screen shows, line for line, and validates.
    const Json m = ok("mva.meldingsdata", {{"aar", 2026}, {"termin", 2}});
    const Json& fastsatt = m["melding"]["skattegrunnlagOgBeregnetSkatt"];
    EXPECT_EQ(fastsatt["fastsattMerverdiavgift"], a["fastsattMerverdiavgift"]);
    EXPECT_EQ(fastsatt["mvaSpesifikasjonslinje"], a["linjer"]);
    std::vector<std::pair<std::string, std::string>> koder;
    for (const auto& l : a["linjer"]) koder.emplace_back(l["mvaKode"], l["merverdiavgift"]);
    EXPECT_EQ(koder, (std::vector<std::pair<std::string, std::string>>{
                         {"1", "-12300"}, {"13", "-12"}, {"3", "5000"}, {"31", "150"}, {"33", "60"}}));
    const auto eksport = mva::forberedMvaEksport(*db(), kontekst.klokke(), 2026, 2);
    EXPECT_TRUE(skjemaGyldig(eksport.xml, mappe.sti())) << eksport.xml;
}

TEST_F(MvaAvstemming, AVoucherWhoseCodesAndVatLinesPartIsNamedWithItsDifference) {
    bokforTerminen();
    // Posted as the form had it before the proposal: code 1 on 4300, nothing on 2710.
    const Json linjer = {{{"kontoId", konto(4300)}, {"debet", "1250"}}, {{"kontoId", konto(1920)}, {"kredit", "1250"}}};
    const Json kontroll = ok("bilagsskjema.mvaKontroll", {{"linjer", linjer}});
    EXPECT_EQ(kontroll["koder"], (Json{1, 0}));
    EXPECT_EQ(kontroll["avvik"],
              "MVA-kodene på linjene gir −312,50\xC2\xA0kr i MVA, MVA-kontoene 0,00\xC2\xA0kr (differanse "
              "312,50\xC2\xA0kr). "
              "MVA-meldingen og MVA-kontoene vil ikke stemme for dette bilaget.");
    const auto uten = postFraSkjema("2026-03-06", "Uten MVA-linje", linjer);
    // And a 2710 line typed in on code 0 against a cost line the owner set to no code.
    const auto kodeLos = postFraSkjema("2026-03-07", "Kode fjernet",
                                       {{{"kontoId", konto(6500)}, {"debet", "800"}, {"mvaKode", 0}},
                                        {{"kontoId", konto(2710)}, {"debet", "200"}},
                                        {{"kontoId", konto(1920)}, {"kredit", "1000"}}});

    const Json a = ok("mva.rapport", {{"aar", 2026}, {"termin", 2}})["avstemming"];
    ASSERT_EQ(a["bilag"].size(), 2u) << a.dump();
    EXPECT_EQ(a["bilag"][0]["id"], uten["id"]);
    EXPECT_EQ(a["bilag"][0]["differanse"], "312.5");
    EXPECT_EQ(a["bilag"][1]["id"], kodeLos["id"]);
    EXPECT_EQ(a["bilag"][1]["differanse"], "-200");
    EXPECT_EQ(a["differanse"], "112") << "312,50 − 200, less the file's rounding of code 1 to whole kroner";
}

TEST_F(MvaAvstemming, TheFormRefusesACodeTheTableDoesNotKnow) {
    const Json linjer = {{{"kontoId", konto(6500)}, {"debet", "100"}, {"mvaKode", 2}},
                         {{"kontoId", konto(1920)}, {"kredit", "100"}}};
    for (const char* kommando : {"bilagsskjema.mvaKontroll", "bilagsskjema.lagre"}) {
        const Json args =
            std::string(kommando) == "bilagsskjema.lagre"
                ? Json{{"skjema",
                        {{"dato", "2026-03-02"}, {"beskrivelse", "X"}, {"postert", true}, {"linjer", linjer}}}}
                : Json{{"linjer", linjer}};
        EXPECT_EQ(feil(kommando, args)["feil"], "Ukjent MVA-kode 2 på linje 1.") << kommando;
    }
    // An account's own code from an import is shown as it is, not refused: only the owner's choice is checked.
    db()->kjor("UPDATE konto SET mva_kode = 2 WHERE nummer = 6500");
    const Json fraKontoen = {{{"kontoId", konto(6500)}, {"debet", "100"}},
                             {{"kontoId", konto(1920)}, {"kredit", "100"}}};
    EXPECT_EQ(ok("bilagsskjema.mvaKontroll", {{"linjer", fraKontoen}})["koder"], (Json{2, 0}));
    EXPECT_EQ(db()->hentEn("SELECT COUNT(*) AS n FROM bilag")->heltall("n"), 0);
}
