// The onboarding wizard's writes through the commands the page calls: the trade with its preset
// and the done flag, the company step that keeps what the owner left empty, and the all-or-nothing
// rule when a part of the save fails.
#include <gtest/gtest.h>

#include "support/KommandoTest.h"

using namespace brakvo;
using commands::Json;

namespace {

// JSON arrays compare element by element, so the order of sections counts as well as the
// membership. Neither this list nor the next holds "mva", which makes a later addition of it
// visible.
const Json kAnnet = {"dashboard", "bokforing", "fakturering", "kunder",        "faste_kostnader",
                     "kjorebok",  "fradrag",   "rapporter",   "skattemelding", "innstillinger"};
const Json kKonsulent = {"dashboard", "bokforing", "fakturering",   "kunder",       "prosjekter",
                         "fradrag",   "rapporter", "skattemelding", "innstillinger"};

// The company as a first start has been filled in before, so "keep" is visible.
const Json kLagret = {{"navn", "Gammel Enk"},    {"organisasjonsnummer", "974760673"},
                      {"adresse", "Storgata 1"}, {"postnummer", "9008"},
                      {"poststed", "Tromsø"},    {"epost", "post@gammel.no"},
                      {"telefon", "41234567"},   {"bankkonto", "1234.56.78903"},
                      {"mvaRegistrert", true},   {"regnskapsaarStart", "2026-07-01"}};

// The tests send all ten keys every time, with an empty string meaning not filled in. The VAT box
// has no such empty state: false is an answer, and it overwrites a stored true.
Json tomtSkjema() {
    return {{"navn", ""},
            {"organisasjonsnummer", ""},
            {"adresse", ""},
            {"postnummer", ""},
            {"poststed", ""},
            {"epost", ""},
            {"telefon", ""},
            {"bankkonto", ""},
            {"mvaRegistrert", false},
            {"regnskapsaarStart", ""}};
}

class OnboardingTest : public test::KommandoTest {
protected:
    // The order matters: the seeding supplies the company row, and only then is there an id to
    // address the update with. With kLagret stored, every test starts from the same known company.
    void SetUp() override {
        KommandoTest::SetUp();
        ok("seed.seedHvisTom");
        firmaId = ok("firmaDb.hent")["id"].get<std::int64_t>();
        ok("firmaDb.oppdater", {{"id", firmaId}, {"endring", kLagret}});
    }

    // Drops the two fields kLagret does not hold, so a test can compare the whole company at once.
    // Any other field the command returns takes part: a new one must be added to kLagret or erased
    // here, or these comparisons fail.
    Json firma() {
        Json f = ok("firmaDb.hent");
        f.erase("id");
        f.erase("googleMapsApiKey");
        return f;
    }
    Json konfigurasjon() { return ok("konfigurasjonDb.hent"); }
    void utenKonfigurasjon() { (*kontekst.database().leie()).kjor("DELETE FROM konfigurasjon"); }

    std::int64_t firmaId = 0;
};

TEST_F(OnboardingTest, FinishingStoresTheTradeWithItsPresetAndMarksOnboardingDone) {
    // "Hopp over hele veiviseren" without a choice sends "annet".
    ok("konfigurasjonDb.oppdaterSynligeSeksjoner",
       {{"id", konfigurasjon()["id"]}, {"seksjoner", {"kunder", "mva", "eiendeler"}}});
    // The list stored above shares "kunder" with the preset but has "mva" and "eiendeler" outside
    // it, so merging the two lists would leave extra entries.
    ok("onboarding.fullfor", {{"bransje", "annet"}});
    Json k = konfigurasjon();
    EXPECT_EQ(k["bransje"], "annet");
    EXPECT_EQ(k["synligeSeksjoner"], kAnnet) << "the preset replaces the whole list";
    EXPECT_EQ(k["onboardingFullfort"], true);
    EXPECT_EQ(firma(), kLagret) << "finishing alone stores nothing of the company";
}

// Both JSON members of a case are differences, laid over tomtSkjema() and kLagret. In the second
// case postnummer goes from 9008 to 5003 while adresse, sent as "", stays Storgata 1. The ticked
// box is absent from the expected changes because true is already stored.
TEST_F(OnboardingTest, TheCompanyStepReplacesOnlyWhatWasFilledIn) {
    struct Tilfelle {
        const char* navn;
        Json skjema;     // changes to the empty form
        Json forventet;  // changes to the stored company
    };
    const Tilfelle tilfeller[] = {
        {"every field empty, box unticked", Json::object(), {{"mvaRegistrert", false}}},
        {"some fields typed",
         {{"navn", "Fjordlys Elektro"}, {"postnummer", "5003"}, {"mvaRegistrert", true}},
         {{"navn", "Fjordlys Elektro"}, {"postnummer", "5003"}}},
        {"every field typed",
         {{"navn", "Ny"},
          {"organisasjonsnummer", "923609016"},
          {"adresse", "Strandkaien 4"},
          {"postnummer", "5003"},
          {"poststed", "Bergen"},
          {"epost", "ny@example.org"},
          {"telefon", "99999999"},
          {"bankkonto", "8601.11.17947"},
          {"mvaRegistrert", false},
          {"regnskapsaarStart", "2027-01-01"}},
         {{"navn", "Ny"},
          {"organisasjonsnummer", "923609016"},
          {"adresse", "Strandkaien 4"},
          {"postnummer", "5003"},
          {"poststed", "Bergen"},
          {"epost", "ny@example.org"},
          {"telefon", "99999999"},
          {"bankkonto", "8601.11.17947"},
          {"mvaRegistrert", false},
          {"regnskapsaarStart", "2027-01-01"}}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // Puts the company back before each case, since the previous save changed it and the
        // expectation is built from kLagret.
        ok("firmaDb.oppdater", {{"id", firmaId}, {"endring", kLagret}});
        Json skjema = tomtSkjema();
        skjema.update(t.skjema);
        Json forventet = kLagret;
        forventet.update(t.forventet);

        ok("onboarding.lagreFirma", {{"bransje", "fotograf"}, {"firma", skjema}});
        EXPECT_EQ(firma(), forventet);
        EXPECT_EQ(konfigurasjon()["bransje"], "fotograf");
        EXPECT_EQ(konfigurasjon()["onboardingFullfort"], true);
    }
}

// 974 760 673 passes the modulus 11 check: weights 3 2 7 6 5 4 3 2 give 173, which leaves 8, and
// 11 - 8 is the last digit, 3. The account number was stored with dots, so finding it with spaces
// proves that the typed text was written unchanged.
TEST_F(OnboardingTest, TheCompanyNumbersTypedByHandAreKeptWithTheOrganisationNumberAsDigits) {
    Json skjema = tomtSkjema();
    skjema["organisasjonsnummer"] = "974 760 673";
    skjema["bankkonto"] = "1234 56 78903";
    ok("onboarding.lagreFirma", {{"bransje", "annet"}, {"firma", skjema}});
    EXPECT_EQ(firma()["organisasjonsnummer"], "974760673");
    EXPECT_EQ(firma()["bankkonto"], "1234 56 78903");
}

TEST_F(OnboardingTest, AVatRegisteredKonsulentEndsWithThePresetPlusMvaAfterTheSettingsLoad) {
    Json skjema = tomtSkjema();
    skjema["mvaRegistrert"] = true;
    ok("onboarding.lagreFirma", {{"bransje", "konsulent"}, {"firma", skjema}});
    EXPECT_EQ(konfigurasjon()["synligeSeksjoner"], kKonsulent);

    // What the shell does when the wizard closes.
    Json lastet = ok("oppstart.lastInnstillinger");
    Json forventet = kKonsulent;
    forventet.push_back("mva");
    // The save stored the bare preset; the load adds "mva" at the end for a registered company.
    // Answer and stored row are checked separately, so the addition must be saved and not just
    // returned.
    EXPECT_EQ(lastet["synligeSeksjoner"], forventet);
    EXPECT_EQ(konfigurasjon()["synligeSeksjoner"], forventet);
}

// A VAT-registered trade posts its first invoice and receipts to accounts that are in use; without
// VAT registration the chart stays as the seeding left it.
TEST_F(OnboardingTest, AVatRegisteredTradeStartsWithItsSalesVatAndPurchaseAccountsActive) {
    // Turns each account into a word, in the order asked, so one vector comparison covers a case.
    // A null answer means the account is not in the chart, and that is tested before "aktiv" is
    // read.
    const auto aktive = [&](std::initializer_list<int> numre) {
        std::vector<std::string> ut;
        for (int nr : numre) {
            const Json k = ok("kontoDb.finn", {{"nummer", nr}});
            ut.push_back(k.is_null() ? "mangler" : k["aktiv"].get<bool>() ? "aktiv" : "inaktiv");
        }
        return ut;
    };
    using V = std::vector<std::string>;
    // kontoer does not own its numbers: the arrays behind it live as long as this table, so a
    // Tilfelle must not be copied out to outlive it. The first and last cases share a trade and
    // show that VAT registration is what brings in account 4000.
    struct Tilfelle {
        const char* bransje;
        bool mva;
        std::initializer_list<int> kontoer;
        V ventet;
    } tilfeller[] = {
        {"handverker", false, {3000, 2700, 2710, 4000}, {"inaktiv", "inaktiv", "inaktiv", "mangler"}},
        {"taxi", true, {3150, 2702, 3000, 2700, 2710, 7000}, V(6, "aktiv")},
        {"frisor", true, {3000, 2700, 2710, 4300}, V(4, "aktiv")},
        {"konsulent", true, {3000, 2700, 2710, 4000}, {"aktiv", "aktiv", "aktiv", "mangler"}},
        {"handverker", true, {3000, 2700, 2710, 4000, 4300}, {"aktiv", "aktiv", "aktiv", "aktiv", "inaktiv"}},
    };
    // The cases share one chart, so each round removes 4000 and resets the activation before
    // saving. The handverker case with VAT must stay last, because the check after the loop reads
    // the 4000 it leaves behind.
    for (const Tilfelle& t : tilfeller) {
        (*kontekst.database().leie()).kjor("DELETE FROM konto WHERE nummer = 4000");
        ok("nullstilling.nullstillKontoaktivering", {{"bekreftelse", "TILBAKESTILL"}});
        Json skjema = tomtSkjema();
        skjema["mvaRegistrert"] = t.mva;
        ok("onboarding.lagreFirma", {{"bransje", t.bransje}, {"firma", skjema}});
        EXPECT_EQ(aktive(t.kontoer), t.ventet) << t.bransje << (t.mva ? " med MVA" : " uten MVA");
    }
    // The material account comes with the input code its purchases carry.
    EXPECT_EQ(ok("kontoDb.finn", {{"nummer", 4000}})["mvaKode"], 1);
}

// Both commands still succeed without the row: the settings part is passed over, while the company
// part is written as usual.
TEST_F(OnboardingTest, WithoutASettingsRowNothingOfTheSettingsIsWritten) {
    utenKonfigurasjon();
    ok("onboarding.fullfor", {{"bransje", "taxi"}});
    EXPECT_TRUE(konfigurasjon().is_null());

    Json skjema = tomtSkjema();
    skjema["navn"] = "Ny";
    skjema["mvaRegistrert"] = true;
    ok("onboarding.lagreFirma", {{"bransje", "taxi"}, {"firma", skjema}});
    EXPECT_TRUE(konfigurasjon().is_null()) << "no settings row is created";
    EXPECT_EQ(firma()["navn"], "Ny");
}

TEST_F(OnboardingTest, AFailingSaveLeavesTheCompanyAndSettingsAsTheyWere) {
    struct Tilfelle {
        const char* navn;
        std::string bransje;
        Json skjema;
        const char* melding;
    };
    // The last two cases have one wrong digit. For 923609017 the weighted sum is 126, which leaves
    // 5 modulo 11, so the last digit would have to be 6. For 1234 56 78901 the sum is 195, which
    // leaves 8, so it would have to be 3.
    const Tilfelle tilfeller[] = {
        // The trade fails last, after the company and "mva" were written.
        {"unknown trade", "bonde", {{"navn", "Ny"}, {"mvaRegistrert", true}}, "Ukjent bransje: \"bonde\"."},
        {"impossible start date",
         "konsulent",
         {{"navn", "Ny"}, {"regnskapsaarStart", "2026-02-30"}},
         "Ugyldig dato: \"2026-02-30\"."},
        {"organisation number with a wrong check digit",
         "konsulent",
         {{"organisasjonsnummer", "923609017"}},
         "Organisasjonsnummeret er ugyldig: det må være 9 sifre med riktig kontrollsiffer."},
        {"bank account with a wrong check digit",
         "konsulent",
         {{"bankkonto", "1234 56 78901"}},
         "Bankkontonummeret er ugyldig: det må være 11 sifre med riktig kontrollsiffer."},
    };
    // Read once before the loop: no case may change the settings, so the same snapshot serves them
    // all and nothing is reset in between.
    const Json konfigurasjonFoer = konfigurasjon();
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        Json skjema = tomtSkjema();
        skjema.update(t.skjema);
        Json svar = feil("onboarding.lagreFirma", {{"bransje", t.bransje}, {"firma", skjema}});
        EXPECT_EQ(svar["feil"], t.melding);
        EXPECT_EQ(firma(), kLagret);
        EXPECT_EQ(konfigurasjon(), konfigurasjonFoer);
    }
    EXPECT_EQ(feil("onboarding.fullfor", {{"bransje", "bonde"}})["feil"], "Ukjent bransje: \"bonde\".");
    EXPECT_EQ(konfigurasjon(), konfigurasjonFoer);
}

}  // namespace
