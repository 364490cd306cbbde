// The customer repository: numbers, the editor's checks, and what a deletion takes with it.
#include <gtest/gtest.h>

#include "data/KundeDb.h"
#include "grunn/BrakvoFeil.h"
#include "support/KommandoTest.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Exercises the customer repository and, at the end, the same checks through the commands the
// editor calls. It covers numbering, validation before writing, updates, and the effect of a
// deletion on invoices, projects, templates and quotes. Related rows are inserted with raw SQL, so
// these tests depend on the customer repository and the schema but not on the other repositories.
class KundeDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    KundeDb kunder{db, tdb.klokke()};

    // Only the name is filled in. The remaining fields keep the struct's defaults, which pass
    // validation.
    static Kunde kunde(const std::string& navn) {
        Kunde k;
        k.navn = navn;
        return k;
    }
};

TEST_F(KundeDbTest, NumbersStartAt1001AndFollowTheHighest) {
    EXPECT_EQ(kunder.nesteKundenummer(), 1001);
    auto a = kunder.opprett(kunde("Berg AS"));
    auto b = kunder.opprett(kunde("Aas AS"));
    EXPECT_EQ(a.nummer, 1001);
    EXPECT_EQ(b.nummer, 1002);
    // The next number is the highest stored one plus one, so deleting 1002 makes 1002 available
    // again.
    kunder.slett(b.id);
    EXPECT_EQ(kunder.nesteKundenummer(), 1002);
    auto alle = kunder.alle();
    ASSERT_EQ(alle.size(), 1u);
    // Country and payment days were never set by the test, so these are defaults.
    EXPECT_EQ(alle[0].land, "Norge");
    EXPECT_EQ(alle[0].betalingsfristDager, 14);
    EXPECT_FALSE(alle[0].opprettet.empty());
}

TEST_F(KundeDbTest, EditorChecksRefuseBeforeWriting) {
    struct Tilfelle {
        std::string navn, orgnr;
        std::int64_t dager;
        const char* melding;  // nullptr: accepted
    };
    // The limits are tried from both sides: 0 and 91 days are refused, 1 and 90 accepted. Blanks
    // in the organisation number are ignored when its digits are counted, so "923 609 016" passes
    // with nine and "123 456 7890" fails with ten.
    const Tilfelle tilfeller[] = {
        {"  ", "", 14, "Navn er påkrevd."},
        {"A", "12345678", 14, "Organisasjonsnummer må være 9 sifre (eller stå tomt)."},
        {"A", "123 456 7890", 14, "Organisasjonsnummer må være 9 sifre (eller stå tomt)."},
        {"A", "", 0, "Betalingsfrist må være et helt antall dager mellom 1 og 90."},
        {"A", "", 91, "Betalingsfrist må være et helt antall dager mellom 1 og 90."},
        {"A", "923 609 016", 90, nullptr},
        {"B", "", 1, nullptr},
    };
    for (const auto& t : tilfeller) {
        Kunde k = kunde(t.navn);
        k.organisasjonsnummer = t.orgnr;
        k.betalingsfristDager = t.dager;
        if (!t.melding) {
            EXPECT_NO_THROW(kunder.opprett(k)) << t.navn;
            continue;
        }
        try {
            kunder.opprett(k);
            ADD_FAILURE() << t.melding;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(std::string(e.what()), t.melding);
        }
    }
    // Only the two accepted cases left a row, so the refused ones were stopped before the insert.
    EXPECT_EQ(test::antallRader(db, "kunde"), 2);
    EXPECT_EQ(kunder.alle()[0].organisasjonsnummer, "923 609 016");  // stored as typed
}

TEST_F(KundeDbTest, UpdateKeepsNumberAndCreationTime) {
    auto ny = kunder.opprett(kunde("Gammel"));
    Kunde k = *kunder.finn(ny.id);
    const auto opprettet = k.opprettet;
    k.navn = "Ny";
    k.land = "Sverige";
    // The number and creation time are altered on purpose. The update ignores both, so a caller
    // with a wrong copy cannot renumber a customer.
    k.nummer = 4242;
    k.opprettet = "x";
    kunder.oppdater(k);
    auto lagret = *kunder.finn(ny.id);
    EXPECT_EQ(lagret.navn, "Ny");
    EXPECT_EQ(lagret.land, "Sverige");
    EXPECT_EQ(lagret.nummer, 1001);
    EXPECT_EQ(lagret.opprettet, opprettet);
}

TEST_F(KundeDbTest, UpdatingACustomerThatIsGoneIsRefused) {
    auto ny = kunder.opprett(kunde("Forsvunnet AS"));
    Kunde k = *kunder.finn(ny.id);
    // The object read above now describes a row that is gone. The update must report that instead
    // of appearing to succeed, and it must not create the customer anew.
    kunder.slett(ny.id);
    try {
        kunder.oppdater(k);
        ADD_FAILURE();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(std::string(e.what()), "Kunden finnes ikke.");
        EXPECT_EQ(e.kode(), "ikke_funnet");
    }
    EXPECT_EQ(test::antallRader(db, "kunde"), 0);
}

TEST_F(KundeDbTest, DeletingKeepsInvoicesAndProjectsWithoutCustomerAndTakesTemplates) {
    auto k = kunder.opprett(kunde("Borte AS")).id;
    db.kjor(
        "INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, opprettet) "
        "VALUES (1001, $1, '2026-01-01', '2026-01-15', 'x')",
        {k});
    db.kjor("INSERT INTO prosjekter (navn, kunde_id) VALUES ('Jobb', $1)", {k});
    db.kjor(
        "INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert) "
        "VALUES ($1, 'Mal', 'manedlig', '2026-01-01', '2026-02-01', 'x', 'x')",
        {k});
    // Takes the id from the only template in the table, giving it one line that has to disappear
    // along with it.
    db.kjor("INSERT INTO gjentakende_faktura_linje (gjentakende_faktura_id) SELECT id FROM gjentakende_faktura");
    kunder.slett(k);
    // Invoices and projects outlive the customer with an empty reference, while the templates and
    // their lines are deleted.
    EXPECT_TRUE(db.hentEn("SELECT kunde_id FROM faktura")->erNull("kunde_id"));
    EXPECT_TRUE(db.hentEn("SELECT kunde_id FROM prosjekter")->erNull("kunde_id"));
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura"), 0);
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura_linje"), 0);
}

// The question before a deletion says what goes with the customer, so "yes" is an informed one.
TEST_F(KundeDbTest, TheDeletionQuestionCountsTheTemplatesThatGoWithTheCustomer) {
    const auto mal = [&](std::int64_t kundeId) {
        db.kjor(
            "INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert) "
            "VALUES ($1, 'Mal', 'manedlig', '2026-01-01', '2026-02-01', 'x', 'x')",
            {kundeId});
    };
    // None, one and two templates, since the question has a different ending for each: nothing
    // added, the singular wording, and the plural with the count.
    const auto ingen = kunder.opprett(kunde("Ingen Maler AS")).id;
    const auto en = kunder.opprett(kunde("En Mal AS")).id;
    const auto to = kunder.opprett(kunde("To Maler AS")).id;
    mal(en);
    mal(to);
    mal(to);
    const std::pair<std::int64_t, const char*> tilfeller[] = {
        {ingen, "Slett kunde «Ingen Maler AS»? Tilknyttede fakturaer beholdes uten kunde-referanse."},
        {en,
         "Slett kunde «En Mal AS»? Tilknyttede fakturaer beholdes uten kunde-referanse. Kundens fakturamal slettes "
         "også."},
        {to,
         "Slett kunde «To Maler AS»? Tilknyttede fakturaer beholdes uten kunde-referanse. Kundens 2 fakturamaler "
         "slettes også."},
    };
    for (const auto& [id, tekst] : tilfeller) EXPECT_EQ(kunder.slettSporsmaal(id), tekst);
    // An unknown customer raises an error, so no question is asked about a row that does not
    // exist.
    EXPECT_THROW(kunder.slettSporsmaal(9999), grunn::BrakvoFeil);
}

TEST_F(KundeDbTest, DeletingIsRefusedWhileTheCustomerHasQuotes) {
    auto k = kunder.opprett(kunde("Tilbudskunde")).id;
    db.kjor(
        "INSERT INTO tilbud (nummer, kunde_id, tittel, dato, gyldig_til) VALUES (1, $1, 'T', '2026-01-01', "
        "'2026-02-01')",
        {k});
    // Quotes block the deletion, unlike invoices, which merely lose their reference. The error
    // also carries a code, so a caller can recognise this case without comparing message text.
    try {
        kunder.slett(k);
        ADD_FAILURE();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(std::string(e.what()), "Kunden har tilbud og kan ikke slettes. Slett tilbudene først.");
        EXPECT_EQ(e.kode(), "har_tilbud");
    }
    EXPECT_TRUE(kunder.finn(k));
    // Once the quotes are gone, the same call goes through.
    db.kjor("DELETE FROM tilbud");
    kunder.slett(k);
    EXPECT_FALSE(kunder.finn(k));
}

// The editor sends its fields as typed; the commands answer with the editor's messages, in the
// editor's order, whatever the payment-days field holds.
class KundeKommandoTest : public test::KommandoTest {};

TEST_F(KundeKommandoTest, PaymentDaysAsTypedAreCheckedWithTheEditorsMessage) {
    const std::string frist = "Betalingsfrist må være et helt antall dager mellom 1 og 90.";
    // The days are held as raw JSON because the field can arrive as a number, as text or as null.
    struct Tilfelle {
        Json dager;
        std::int64_t lagret;  // 0: refused
    };
    // Whole values count in either form, so 1.0 and "7.0" are stored as 1 and 7. Fractions, null,
    // words, values outside 1 to 90 and "1e9" all get the same message rather than a parsing
    // error.
    const Tilfelle tilfeller[] = {
        {30, 30}, {"45", 45}, {"90", 90},   {1.0, 1}, {"7.0", 7}, {2.5, 0}, {"2,5", 0},
        {"", 0},  {"abc", 0}, {nullptr, 0}, {"0", 0}, {"91", 0},  {-3, 0},  {"1e9", 0},
    };
    for (const auto& t : tilfeller) {
        const Json kunde = {{"navn", "Dager AS"}, {"betalingsfristDager", t.dager}};
        if (t.lagret == 0) {
            auto svar = feil("kundeDb.opprett", {{"kunde", kunde}});
            EXPECT_EQ(svar["feil"], frist) << t.dager.dump();
            // The reply also names the field, so the fault can be tied to the right input and not
            // only described.
            EXPECT_EQ(svar["felt"], "betalingsfristDager") << t.dager.dump();
            continue;
        }
        auto laget = ok("kundeDb.opprett", {{"kunde", kunde}});
        EXPECT_EQ(ok("kundeDb.finn", {{"id", laget["id"]}})["betalingsfristDager"], t.lagret) << t.dager.dump();
    }
    // Matches the five accepted rows in the table: 30, "45", "90", 1.0 and "7.0".
    EXPECT_EQ(ok("kundeDb.alle").size(), 5u);

    // A blank name is reported before the days, and an edit is checked the same way.
    EXPECT_EQ(feil("kundeDb.opprett", {{"kunde", {{"navn", " "}, {"betalingsfristDager", "x"}}}})["feil"],
              "Navn er påkrevd.");
    // Starts from a stored customer, so the edit sends a complete record and the days are the only
    // thing wrong with it.
    Json k = ok("kundeDb.alle")[0];
    k["betalingsfristDager"] = "";
    EXPECT_EQ(feil("kundeDb.oppdater", {{"kunde", k}})["feil"], frist);
    k["betalingsfristDager"] = "21";
    ok("kundeDb.oppdater", {{"kunde", k}});
    // The text "21" comes back as a number, so an edit converts the typed value just as creation
    // does.
    EXPECT_EQ(ok("kundeDb.finn", {{"id", k["id"]}})["betalingsfristDager"], 21);
}

}  // namespace
