// The project screen's figures: the report rounded to what the cards show, each colour chosen on
// the shown figure, and the report of a small case from the books.
#include <gtest/gtest.h>

#include "data/BilagDb.h"
#include "domain/faktura/FakturaBokforing.h"
#include "domain/prosjekt/Prosjektvisning.h"
#include "support/BokforingFixtur.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using brakvo::prosjekt::Farge;

namespace {

// One case: the amounts put in and the texts and colours expected out. estimat and avvik must be
// set or left out together, as the test requires the view to have an estimate exactly when avvik
// is given. The defaults let a case without an estimate end at gradFarge.
struct Visningstilfelle {
    const char* navn;
    const char* omsetning;
    const char* kostnader;
    std::optional<const char*> estimat;
    const char* omsetningVist;
    const char* bidragVist;
    Farge bidragFarge;
    std::optional<const char*> grad;
    Farge gradFarge;
    std::optional<const char*> avvik = std::nullopt;
    Farge avvikFarge = Farge::Groenn;
};

// The pairs around a limit show that the colour follows the rounded figure. 10000 - 6995.01 =
// 3004.99 is 30.0499 %, shown as 30.0 and amber, while 3005 is 30.05 %, shown as 30.1 and green. A
// loss of 0.4 is shown as 0 and never as "-0", so the amount is green, yet its ratio of -0.4 is
// red.
const Visningstilfelle kVisninger[] = {
    {"30 % is amber", "10000", "7000", "12000", "10000", "3000", Farge::Groenn, "30.0", Farge::Gul, "-2000",
     Farge::Roed},
    {"just under 30.05 shows 30.0, amber", "10000", "6995.01", std::nullopt, "10000", "3005", Farge::Groenn, "30.0",
     Farge::Gul},
    {"30.05 shows 30.1, green", "10000", "6995", std::nullopt, "10000", "3005", Farge::Groenn, "30.1", Farge::Groenn},
    {"a loss under half a krone shows 0 kr in green", "100", "100.4", "100.4", "100", "0", Farge::Groenn, "-0.4",
     Farge::Roed, "0", Farge::Groenn},
    {"a ratio that rounds to 0.0 is red", "1000", "999.99", std::nullopt, "1000", "0", Farge::Groenn, "0.0",
     Farge::Roed},
    {"a loss is red", "1000", "1500", std::nullopt, "1000", "-500", Farge::Roed, "-50.0", Farge::Roed},
    {"no revenue has no ratio", "0", "300", std::nullopt, "0", "-300", Farge::Roed, std::nullopt, Farge::Roed},
    {"revenue to the øre rounds half away from zero", "2500.5", "0", "2500", "2501", "2501", Farge::Groenn, "100.0",
     Farge::Groenn, "1", Farge::Groenn},
};

class Rapportvisning : public ::testing::TestWithParam<Visningstilfelle> {};

TEST_P(Rapportvisning, ShowsWholeKronerAndColoursTheShownFigure) {
    const auto& t = GetParam();
    data::ProsjektRapport r;
    r.omsetningKr = Desimal::fraTekst(t.omsetning);
    r.kostnaderKr = Desimal::fraTekst(t.kostnader);
    r.dekningsbidragKr = r.omsetningKr - r.kostnaderKr;
    // One invoice makes the report count as tagged, which the last check of this test depends on.
    r.antallFakturaer = 1;
    std::optional<Desimal> estimat;
    if (t.estimat) estimat = Desimal::fraTekst(*t.estimat);
    const auto v = prosjekt::rapportvisning(r, estimat);
    EXPECT_EQ(v.omsetningKr.tekst(), t.omsetningVist);
    EXPECT_EQ(v.dekningsbidragKr.tekst(), t.bidragVist);
    EXPECT_EQ(v.dekningsbidragFarge, t.bidragFarge);
    // Without revenue there is nothing to divide by, so the text is absent and not "0.0".
    EXPECT_EQ(v.dekningsgradTekst, t.grad ? std::optional<std::string>(*t.grad) : std::nullopt);
    // The colour is compared only when there is a ratio; gradFarge in the case without revenue is
    // not looked at.
    if (t.grad) {
        EXPECT_EQ(v.dekningsgradFarge, t.gradFarge);
    }
    // ASSERT ends the test here on a mismatch, so v.estimat is not dereferenced below when it is
    // empty.
    ASSERT_EQ(v.estimat.has_value(), t.avvik.has_value());
    if (t.avvik) {
        EXPECT_EQ(v.estimat->avvikKr.tekst(), *t.avvik);
        EXPECT_EQ(v.estimat->avvikFarge, t.avvikFarge);
        // The estimate card shows the same rounded revenue as the revenue card, so the two cannot
        // differ by a krone.
        EXPECT_EQ(v.estimat->fakturertKr, v.omsetningKr);
    }
    EXPECT_FALSE(v.ingenTagger);
}

// GoogleTest allows only letters, digits and underscores in these names, so the case's index is
// used and not its descriptive text.
INSTANTIATE_TEST_SUITE_P(Prosjekt, Rapportvisning, ::testing::ValuesIn(kVisninger),
                         [](const auto& info) { return "Tilfelle" + std::to_string(info.index); });

class Prosjektrapport : public test::BokforingFixtur {
protected:
    std::int64_t kari = kunde("Kari AS");
    std::int64_t prosjektId = prosjekt("Bad Storgata");

    // Writes a balanced voucher on the project, debit 6300 and credit bank 1920. It also inserts
    // account 6300 itself, so a test should call it once.
    void kostnad(const char* beloep, bool postert) {
        const auto konto = db().kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (6300, 'Leie', 6)").lastInsertId;
        const auto bank = db().hentEn("SELECT id FROM konto WHERE nummer = 1920")->heltall("id");
        data::NyttBilag b;
        b.regnskapsaar = 2026;
        b.dato = "2026-03-01";
        b.beskrivelse = "Materialer";
        b.postert = postert;
        b.prosjektId = prosjektId;
        data::Bilagslinje debet, kredit;
        // Lines point to the account's row id and not its number, which is why both ids are
        // fetched first.
        debet.kontoId = konto;
        debet.debet = Desimal::fraTekst(beloep);
        kredit.kontoId = bank;
        kredit.kredit = Desimal::fraTekst(beloep);
        b.linjer = {debet, kredit};
        data::BilagDb(db(), klokke()).opprett(b);
    }
};

TEST_F(Prosjektrapport, ACreditedInvoiceAndItsCreditNoteCancelOutAndADraftCounts) {
    faktura::FakturaBokforing bokforing(db(), klokke());
    const auto kreditert = faktura("2026-03-01", kari, {{"1", "8000", "25"}}, prosjektId);
    bokforing.bokforFaktura(kreditert);
    bokforing.krediterFaktura(kreditert);
    faktura("2026-03-02", kari, {{"2", "5000", "25"}}, prosjektId);  // a draft, 10 000 excluding VAT
    kostnad("7000", true);

    const auto v = prosjekt::rapportvisning(db(), klokke(), prosjektId);
    // The credited 8000 and its credit note cancel out, which leaves the draft's 2 x 5000. The
    // invoice count follows the same rule and is 1, and 3000 of 10000 gives 30.0, still amber.
    EXPECT_EQ(v.omsetningKr.tekst(), "10000");
    EXPECT_EQ(v.antallFakturaer, 1);
    EXPECT_EQ(v.kostnaderKr.tekst(), "7000");
    EXPECT_EQ(v.dekningsbidragKr.tekst(), "3000");
    EXPECT_EQ(v.dekningsgradTekst, "30.0");
    EXPECT_EQ(v.dekningsgradFarge, Farge::Gul);
    // The booking and its reversal by the credit note carry the project too, but no cost.
    EXPECT_EQ(v.antallBilag, 1);
}

TEST_F(Prosjektrapport, OnlyACreditedInvoiceLeavesNoRevenueAndNoRatio) {
    faktura::FakturaBokforing bokforing(db(), klokke());
    const auto id = faktura("2026-03-01", kari, {{"1", "8000", "25"}}, prosjektId);
    bokforing.bokforFaktura(id);
    bokforing.krediterFaktura(id);
    kostnad("500", false);  // a draft voucher tags the project, its cost does not count

    const auto v = prosjekt::rapportvisning(db(), klokke(), prosjektId);
    EXPECT_EQ(v.omsetningKr.tekst(), "0");
    EXPECT_EQ(v.antallFakturaer, 0);
    EXPECT_EQ(v.kostnaderKr.tekst(), "0");
    EXPECT_FALSE(v.dekningsgradTekst);
    EXPECT_EQ(v.antallBilag, 0);
    // Every figure above is zero, but the invoice and the draft voucher still carry the project,
    // so it is not reported as untagged.
    EXPECT_FALSE(v.ingenTagger);
}

TEST_F(Prosjektrapport, AnUntaggedProjectSaysSoAndAnUnknownOneIsRefused) {
    // The fixture creates the project and this test adds nothing to it, so it exists without any
    // tags. An id that does not exist is an error and not an empty report.
    EXPECT_TRUE(prosjekt::rapportvisning(db(), klokke(), prosjektId).ingenTagger);
    test::forventFeil<grunn::BrakvoFeil>([&] { prosjekt::rapportvisning(db(), klokke(), 999); },
                                         "Fant ikke prosjektet.", "ikke_funnet");
}

}  // namespace
