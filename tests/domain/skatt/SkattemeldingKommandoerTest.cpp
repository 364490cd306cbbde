// The tax-return and tax-estimate commands as the page calls them: the ten figures, the preview
// and the file written to the picked path, and the estimate against hand figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "data/KontoDb.h"
#include "domain/bilag/BilagBygger.h"
#include "formats/naeringsspesifikasjon/Kodeliste.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"

using namespace brakvo;

namespace {

// Runs the commands against a seeded book whose vouchers are posted directly through the domain
// code. A test posts its vouchers first, then calls a command and reads the figures from the JSON
// answer; the file tests also read back what was written on disk. The company row and the vouchers
// are the state the commands share.
class SkattemeldingKommandoer : public test::KommandoTest {
protected:
    // Seeding must come first, as the update needs a company row to change. With the start set to
    // 2026-01-01, that year has no earlier year to open from; the test of a later year moves the
    // start back.
    SkattemeldingKommandoer() {
        ok("seed.seedHvisTom");
        auto l = db();
        l->kjor(
            "UPDATE firma SET navn = 'Snekker Hansen', organisasjonsnummer = '974760673', "
            "regnskapsaar_start = '2026-01-01'");
    }
    // Posts one voucher from lines of account, debit and credit. The date must be valid and the
    // accounts must exist in the seeded chart, as both lookups are dereferenced unchecked.
    void poster(const char* dato, std::vector<std::tuple<int, const char*, const char*>> linjer) {
        auto l = db();
        data::KontoDb kontoer(*l);
        bilag::BilagBygger b(*grunn::Dato::prov(dato), "Bilag");
        for (auto [nr, debet, kredit] : linjer) {
            // The text "0" means no line on that side. The comparison is on the text, so "0.00"
            // would add a line with a zero amount.
            if (std::string(debet) != "0") b.debet(kontoer.finn(nr)->id, grunn::Desimal::fraTekst(debet), "linje");
            if (std::string(kredit) != "0") b.kredit(kontoer.finn(nr)->id, grunn::Desimal::fraTekst(kredit), "linje");
        }
        b.poster(*l, kontekst.klokke());
    }
};

// The operating result is 10300 − 4000 = 6300, and with 40 in financial income and 100 in
// financial costs the year's result is 6240. The bank ends at 12500 + 300 − 4000 − 60 = 8740,
// matched by 2500 on account 2700 plus the result of 6240.
TEST_F(SkattemeldingKommandoer, TheTenFiguresComeFromTheClosingBalances) {
    poster("2026-02-01", {{1920, "12500", "0"}, {3000, "0", "10000"}, {2700, "0", "2500"}});
    poster("2026-02-02", {{1920, "300", "0"}, {3900, "0", "300"}});
    poster("2026-03-01", {{6300, "4000", "0"}, {1920, "0", "4000"}});
    poster("2026-03-02", {{8150, "100", "0"}, {8050, "0", "40"}, {1920, "0", "60"}});
    const Json svar = ok("skattemelding.poster", {{"aar", 2026}});
    std::vector<std::pair<std::string, std::string>> tall;
    // Kept as a list, not a map, so the order of the ten figures is tested along with their
    // amounts.
    for (const Json& p : svar["poster"]) tall.emplace_back(p["nummer"], p["beloep"]);
    // 3900 counts in 9000; equity and debt hold the year's result, so the balance balances.
    const std::vector<std::pair<std::string, std::string>> forventet = {
        {"9000", "10300"}, {"9100", "0"},   {"9200", "0"},    {"9300", "4000"}, {"9500", "6300"},
        {"9600", "40"},    {"9700", "100"}, {"9900", "6240"}, {"1000", "8740"}, {"2000", "8740"}};
    EXPECT_EQ(tall, forventet);
    EXPECT_EQ(svar["antallHerreloese"], 0);
}

TEST_F(SkattemeldingKommandoer, ThePreviewAndTheSavedFileAgreeAndTheFileIsValid) {
    poster("2026-02-01", {{1920, "12500", "0"}, {3000, "0", "10000"}, {2700, "0", "2500"}});
    // The 1000 on account 2710 is netted against the 2500 on 2700 on the debt side: 6000 + 2500 −
    // 1000 = 7500, equal to the bank's 12500 − 5000. Counted as an asset, it would lift both sums
    // to 8500.
    poster("2026-03-01", {{6300, "4000", "0"}, {2710, "1000", "0"}, {1920, "0", "5000"}});
    const Json forhaand = ok("skattemelding.forhaandsvis", {{"aar", 2026}, {"foedselsnummer", "01010012356"}});
    EXPECT_EQ(forhaand["sumDriftsinntekt"], "10000");
    EXPECT_EQ(forhaand["sumDriftskostnad"], "4000");
    EXPECT_EQ(forhaand["aarsresultat"], "6000");
    EXPECT_EQ(forhaand["sumBalanseverdiForEiendel"], "7500");
    EXPECT_EQ(forhaand["sumGjeldOgEgenkapital"], "7500");
    EXPECT_EQ(forhaand["gyldig"], true);
    EXPECT_EQ(forhaand["organisasjonsnummer"], "974760673");
    EXPECT_EQ(forhaand["filnavn"], "naeringsspesifikasjon-2026.xml");
    EXPECT_EQ(forhaand["versjon"], "naeringsspesifikasjon v7");

    const auto sti = (mappe.sti() / "valgt.xml").string();
    const Json lagret = ok("skattemelding.lagreXml", {{"aar", 2026}, {"foedselsnummer", "01010012356"}, {"sti", sti}});
    EXPECT_EQ(lagret["sti"], sti);
    const std::string xml = test::lesFil(sti);
    // The reported size is compared with the bytes read back, so a shortened or altered write
    // would show.
    EXPECT_EQ(lagret["xmlTegn"], xml.size());
    // An empty text means the file passed the schema check for 2026.
    EXPECT_EQ(test::skjemafeil(xml, 2026), "");
    EXPECT_NE(xml.find("<partsreferanse>01010012356</partsreferanse>"), std::string::npos);

    // With the host's scope installed, a path outside it is refused before anything is written.
    kontekst.skrivetilgang().settSjekk([&](const std::filesystem::path& p) { return p == sti; });
    const auto utenfor = (mappe.sti() / "utenfor.xml").string();
    // Uses the plain runner because a refusal is expected here and its code is read from the
    // answer.
    const auto nektet = test::kjor(kontekst, "skattemelding.lagreXml",
                                   {{"aar", 2026}, {"foedselsnummer", "01010012356"}, {"sti", utenfor}});
    // The check must be removed before the test ends: it holds a reference to the local path,
    // while the context belongs to the fixture and lives longer.
    kontekst.skrivetilgang().settSjekk({});
    EXPECT_EQ(nektet.verdi["kode"], "ikke_tillatt");
    EXPECT_FALSE(std::filesystem::exists(utenfor));
}

TEST_F(SkattemeldingKommandoer, TheGuidesWholeKronerAreTheFilesWholeKroner) {
    // 100 000.25 − 1 721.75 = 98 278.50 exactly; account by account the file has 100 000 − 1 722.
    poster("2026-02-01", {{1920, "100000.25", "0"}, {3000, "0", "100000.25"}});
    poster("2026-02-02", {{6300, "1721.75", "0"}, {1920, "0", "1721.75"}});
    // By figure number: first the exact amount, then the whole kroner offered for copying.
    std::map<std::string, std::pair<std::string, std::string>> tall;
    const Json svar = ok("skattemelding.poster", {{"aar", 2026}});
    for (const Json& p : svar["poster"]) tall[p["nummer"]] = {p["beloep"], p["kopi"]};
    const Json forhaand = ok("skattemelding.forhaandsvis", {{"aar", 2026}, {"foedselsnummer", "01010012356"}});
    // The copied figure is 100000 − 1722 = 98278, although 98278.50 rounded on its own would
    // normally become 98279. The extra parentheses keep the commas in the pair from splitting the
    // macro's arguments.
    EXPECT_EQ(tall["9900"], (std::pair<std::string, std::string>{"98278.5", "98278"}));
    EXPECT_EQ(tall["9900"].second, forhaand["aarsresultat"]);
    EXPECT_EQ(tall["9000"].second, forhaand["sumDriftsinntekt"]);
    EXPECT_EQ(tall["9300"].second, forhaand["sumDriftskostnad"]);
    EXPECT_EQ(tall["9300"].second, "1722");
    EXPECT_EQ(tall["1000"].second, forhaand["sumBalanseverdiForEiendel"]);
}

TEST_F(SkattemeldingKommandoer, ALaterYearOpensFromLastYearsClosingWithOrWithoutTheYearEnd) {
    // Moves the start back so that the 2025 voucher falls in an accounting year and 2026 has a
    // closing balance to open from.
    db()->kjor("UPDATE firma SET regnskapsaar_start = '2025-01-01'");
    poster("2025-05-01", {{1920, "150000", "0"}, {2050, "0", "150000"}});
    poster("2026-02-01", {{1920, "10000", "0"}, {3000, "0", "10000"}});
    const auto sti = (mappe.sti() / "ns.xml").string();
    // The order matters, because the year-end changes the book that both passes share. Both must
    // give 150000 + 10000 = 160000; counting the opening balance twice would give 310000.
    for (const bool aarsskifte : {false, true}) {
        SCOPED_TRACE(aarsskifte ? "after the year-end" : "before the year-end");
        if (aarsskifte) ok("innstillinger.kjorAarsskifte", {{"aar", 2026}, {"bekreftelse", "SETT IB"}});
        const Json forhaand = ok("skattemelding.forhaandsvis", {{"aar", 2026}, {"foedselsnummer", "01010012356"}});
        EXPECT_EQ(forhaand["gyldig"], true);
        EXPECT_EQ(forhaand["sumBalanseverdiForEiendel"], "160000");
        EXPECT_EQ(forhaand["sumGjeldOgEgenkapital"], "160000");
        ok("skattemelding.lagreXml", {{"aar", 2026}, {"foedselsnummer", "01010012356"}, {"sti", sti}});
        EXPECT_EQ(test::skjemafeil(test::lesFil(sti), 2026), "");
    }
}

TEST_F(SkattemeldingKommandoer, ErrorsBlockTheFileInTheCoreToo) {
    const auto sti = (mappe.sti() / "feil.xml").string();
    struct Tilfelle {
        int aar;
        const char* foedselsnummer;
        const char* melding;
    };
    // Faults in the identity number come back with their own message, while a finding from
    // validating the model gets a prefix saying that the file can't be saved.
    const Tilfelle tilfeller[] = {
        {2026, "0101001235", "Fødselsnummeret må ha 11 sifre."},
        {2026, "01010012357", "Fødselsnummeret har feil kontrollsiffer. Sjekk at du har skrevet det korrekt."},
        {2024, "01010012356",
         "Næringsspesifikasjonen har feil og kan ikke lagres: Næringsspesifikasjon kan lages for inntektsårene 2025 "
         "(v6) "
         "og 2026 (v7), ikke for 2024."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.melding);
        const Json svar =
            feil("skattemelding.lagreXml", {{"aar", t.aar}, {"foedselsnummer", t.foedselsnummer}, {"sti", sti}});
        EXPECT_EQ(svar["feil"], t.melding);
        // The cases share one path, so a file written by an earlier one would also fail those
        // after it.
        EXPECT_FALSE(std::filesystem::exists(sti));
    }
    // The preview of an unsupported year shows the finding and has no file size.
    const Json forhaand = ok("skattemelding.forhaandsvis", {{"aar", 2024}, {"foedselsnummer", "01010012356"}});
    EXPECT_EQ(forhaand["gyldig"], false);
    EXPECT_EQ(forhaand["xmlTegn"], 0);
}

TEST_F(SkattemeldingKommandoer, TheEstimateForAFewIncomesMatchesHandFigures) {
    poster("2026-02-01", {{1920, "400000", "0"}, {3200, "0", "400000"}});
    // Without an income in the call, the estimate uses the book's result for the year.
    const Json fraBoka = ok("skatteberegning.estimat", {{"aar", 2026}});
    EXPECT_EQ(fraBoka["aarsresultat"], "400000");
    EXPECT_EQ(fraBoka["naeringsinntekt"], "400000");
    EXPECT_EQ(fraBoka["satsAar"], 2026);
    // 22 % of 400 000 − 114 540; 10.8 % (below the phase-in's 25 % of 400 000 − 99 650);
    // 1.7 % of 318 300 − 226 100 and 4 % of 400 000 − 318 300.
    EXPECT_EQ(fraBoka["personskatt"], "62801.2");
    EXPECT_EQ(fraBoka["trygdeavgift"], "43200");
    EXPECT_EQ(fraBoka["trinnskatt"], "4835.4");
    // 62801.2 + 43200 + 4835.4 = 110836.6, and a quarter of that is 27709.15, with the øre kept.
    EXPECT_EQ(fraBoka["totalSkatt"], "110836.6");
    EXPECT_EQ(fraBoka["forskuddPerKvartal"], "27709.15");
    EXPECT_EQ(fraBoka["detaljer"]["trinnskattLinjer"].size(), 2u);
    // The owner's own figure replaces the result.
    const Json eget = ok("skatteberegning.estimat", {{"aar", 2025}, {"inntekt", "200000"}});
    EXPECT_EQ(eget["naeringsinntekt"], "200000");
    // The vouchers are all in 2026, so the book's result for 2025 is 0 and the tax comes from the
    // given income alone.
    EXPECT_EQ(eget["aarsresultat"], "0");
    EXPECT_EQ(eget["satsAar"], 2025);
    // 22 % of 200 000 − 108 550 = 20 119; 10.9 % = 21 800 (below 25 % of 100 350); no bracket.
    EXPECT_EQ(eget["totalSkatt"], "41919");
    EXPECT_EQ(fraBoka["forskuddsfrister"], Json({"15.03.2026", "15.06.2026", "15.09.2026", "15.12.2026"}));

    // A loss is taxed nothing; an income below the first bracket has no bracket lines.
    const Json tap = ok("skatteberegning.estimat", {{"aar", 2026}, {"inntekt", "-50000"}});
    EXPECT_EQ(tap["totalSkatt"], "0");
    EXPECT_EQ(tap["effektivSats"], "0");
    // The loss passes through unchanged: no tax is deducted, and none is credited.
    EXPECT_EQ(tap["nettoEtterSkatt"], "-50000");
    EXPECT_EQ(tap["forskuddPerKvartal"], "0");
    EXPECT_EQ(tap["detaljer"]["trinnskattLinjer"], Json::array());

    // A year after the last set computes with it.
    EXPECT_EQ(ok("skatteberegning.estimat", {{"aar", 2029}, {"inntekt", "100"}})["satsAar"], 2026);
    // A year before the first set uses the earliest one, so 2020 is computed with 2025.
    EXPECT_EQ(ok("skatteberegning.estimat", {{"aar", 2020}, {"inntekt", "100"}})["satsAar"], 2025);
}

}  // namespace
