// The reset actions: what each deletes, what the schema keeps, and all or nothing.
#include <gtest/gtest.h>

#include "commands/Kommandoregister.h"
#include "data/Nullstilling.h"
#include "grunn/BrakvoFeil.h"
#include "support/Salgsdata.h"
#include "support/KommandoTest.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Gives each test its own database and a Nullstilling on the same connection. The helpers insert
// rows with plain SQL, so a test can set up states such as billed hours or a converted quote in
// one step.
class NullstillingTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    // The order of these members matters: they are initialised from top to bottom, and both db and
    // nullstilling need the one above them.
    db::Tilkobling& db = tdb.db();
    Nullstilling nullstilling{db};

    // The class is the first digit of a four-digit number, as 1920 / 1000 = 1. The balance is
    // stored as text, which is why the tests compare it with '0' in quotes.
    std::int64_t konto(std::int64_t nummer, const char* ib = "0", bool aktiv = true) {
        return db
            .kjor("INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo, aktiv) VALUES ($1, 'K', $2, $3, $4)",
                  {nummer, nummer / 1000, std::string(ib), db::flagg(aktiv)})
            .lastInsertId;
    }
    // Makes a posted voucher with one debit line. For n = 1 its number is the text 1-2026, the
    // same text kundeMedAlt puts on its invoices.
    std::int64_t bilag(std::int64_t n) {
        auto id = db.kjor(
                        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet, "
                        "postert) VALUES ($1, $2, 2026, '2026-03-01', 'b', 'x', 1)",
                        {std::to_string(n) + "-2026", n})
                      .lastInsertId;
        db.kjor("INSERT INTO bilagslinje (bilag_id, debet) VALUES ($1, '100')", {id});
        return id;
    }
    // A customer with an invoice (with a line and billed hours), a project and a template.
    std::int64_t kundeMedAlt() {
        // The number follows the row count, so the first customer gets 1001 and the next 1002. The
        // invoices below are numbered in the same way, so repeated calls do not clash as long as
        // no rows are deleted between them.
        auto k = test::leggTilKunde(db, 1001 + test::antallRader(db, "kunde"));
        db.kjor(
            "INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, opprettet, bilagsnummer) "
            "VALUES ($1, $2, '2026-03-01', '2026-03-15', 'x', '1-2026')",
            {1001 + test::antallRader(db, "faktura"), k});
        // The invoice just inserted has the highest id.
        auto f = db.hentEn("SELECT MAX(id) AS id FROM faktura")->heltall("id");
        auto linje = db.kjor("INSERT INTO fakturalinje (faktura_id) VALUES ($1)", {f}).lastInsertId;
        auto p = db.kjor("INSERT INTO prosjekter (navn, kunde_id) VALUES ('P', $1)", {k}).lastInsertId;
        // The hours are stored as billed and tied to the invoice line, the state that deleting the
        // invoice has to undo.
        db.kjor(
            "INSERT INTO timeregistrering (prosjekt_id, dato, timer, fakturert, faktura_linje_id) "
            "VALUES ($1, '2026-03-01', 2, 1, $2)",
            {p, linje});
        db.kjor(
            "INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert) "
            "VALUES ($1, 'Mal', 'manedlig', '2026-01-01', '2026-04-01', 'x', 'x')",
            {k});
        return k;
    }
    void tilbud(std::int64_t kunde) {
        // The quote points at the oldest invoice. Without an invoice the subquery gives NULL, so a
        // test that needs the link must call kundeMedAlt first.
        db.kjor(
            "INSERT INTO tilbud (nummer, kunde_id, tittel, dato, gyldig_til, konvertert_faktura_id) "
            "VALUES (1, $1, 'T', '2026-03-01', '2026-04-01', (SELECT MIN(id) FROM faktura))",
            {kunde});
    }
};

TEST_F(NullstillingTest, OpeningBalancesCountEachAccountOnceHoweverItsBalancesWereKept) {
    auto a = konto(1920, "1250.5");
    auto b = konto(1500, "0");
    konto(2050, "0");
    // The first account has a balance of its own and two year rows, the second just a year row,
    // and 2050 has neither. Adding up changed rows would give 1 + 3 = 4, while the answer is 2
    // accounts.
    db.kjor(
        "INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) VALUES ($1, 2025, '10'), ($1, 2026, '20'), "
        "($2, 2026, '5')",
        {a, b});
    EXPECT_EQ(nullstilling.nullstillIngåendeSaldoer(), 2) << "1920 (both forms) and 1500 (a year row)";
    EXPECT_EQ(db.hentEn("SELECT COUNT(*) AS n FROM konto WHERE inngaaende_saldo != '0'")->heltall("n"), 0);
    EXPECT_EQ(test::antallRader(db, "inngaaende_saldo_per_aar"), 0);
    // With the balances already at zero and the year rows gone, a second run finds nothing to
    // count.
    EXPECT_EQ(nullstilling.nullstillIngåendeSaldoer(), 0);
}

TEST_F(NullstillingTest, DeletingVouchersCountsFirstAndClearsReferences) {
    auto b = bilag(1);
    bilag(2);
    // Puts one voucher in the trash. It is still deleted and counted, so the result below is 2 and
    // not 1.
    db.kjor("UPDATE bilag SET slettet_tidspunkt = 'x' WHERE id = $1", {b});
    db.kjor(
        "INSERT INTO vedlegg (bilag_id, filnavn, data, mime_type, lagt_til) VALUES ($1, 'a.pdf', x'25', "
        "'application/pdf', 'x')",
        {b});
    db.kjor("INSERT INTO kjorebok (dato, opprettet, bilag_id) VALUES ('2026-03-01', 'x', $1)", {b});
    kundeMedAlt();
    auto r = nullstilling.slettAlleBilag();
    EXPECT_EQ(r.bilag, 2);
    EXPECT_EQ(r.vedlegg, 1);
    EXPECT_EQ(test::antallRader(db, "bilagslinje"), 0);
    EXPECT_EQ(test::antallRader(db, "vedlegg"), 0);
    // The cash book entry outlives its voucher and just loses the link.
    EXPECT_TRUE(db.hentEn("SELECT bilag_id FROM kjorebok")->erNull("bilag_id"));
    // The invoice holds the voucher number as text and not as a reference to the row, so it keeps
    // 1-2026 after that voucher is gone.
    EXPECT_EQ(db.hentEn("SELECT bilagsnummer FROM faktura")->tekst("bilagsnummer"), "1-2026");
}

TEST_F(NullstillingTest, DeletingInvoicesKeepsQuotesAndBilledHours) {
    // The inner call runs first, so there is an invoice for the quote to point at.
    tilbud(kundeMedAlt());
    kundeMedAlt();
    EXPECT_EQ(nullstilling.slettAlleFakturaer(), 2);
    EXPECT_EQ(test::antallRader(db, "fakturalinje"), 0);
    EXPECT_TRUE(db.hentEn("SELECT konvertert_faktura_id FROM tilbud")->erNull("konvertert_faktura_id"));
    // The hours stay, unbilled again: the stored flag follows the link the lines took with them.
    auto t = db.hentEn("SELECT fakturert, faktura_linje_id FROM timeregistrering LIMIT 1");
    EXPECT_FALSE(t->flagg("fakturert"));
    EXPECT_TRUE(t->erNull("faktura_linje_id"));
}

TEST_F(NullstillingTest, DeletingCustomersIsRefusedWhileQuotesExistAndOtherwiseFollowsTheSchema) {
    auto k = kundeMedAlt();
    kundeMedAlt();
    tilbud(k);
    // Caught by hand because the message text is checked too. ADD_FAILURE reports the case where
    // nothing is thrown.
    try {
        nullstilling.slettAlleKunder();
        ADD_FAILURE();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(std::string(e.what()), "Kunder med tilbud kan ikke slettes. Slett tilbudene først.");
    }
    // The refusal covers the whole action: the second customer has no quote and still stays.
    EXPECT_EQ(test::antallRader(db, "kunde"), 2);
    db.kjor("DELETE FROM tilbud");
    EXPECT_EQ(nullstilling.slettAlleKunder(), 2);
    // The templates go with their customers, while invoices and projects stay. The projects end up
    // with an empty kunde_id.
    EXPECT_EQ(test::antallRader(db, "gjentakende_faktura"), 0);
    EXPECT_EQ(test::antallRader(db, "faktura"), 2);
    EXPECT_EQ(db.hentEn("SELECT COUNT(*) AS n FROM prosjekter WHERE kunde_id IS NULL")->heltall("n"), 2);
}

TEST_F(NullstillingTest, AccountActivationReturnsToTheStandardChart) {
    // Each account starts in the opposite of the state expected after the reset, so a reset that
    // does nothing fails all three checks.
    const auto utstyr = konto(1230, "0", false);
    const auto kjoretoy = konto(1280, "0", true);
    const auto egen = konto(1999, "0", true);
    nullstilling.nullstillKontoaktivering();
    auto aktiv = [&](std::int64_t id) {
        return db.hentEn("SELECT aktiv FROM konto WHERE id = $1", {id})->flagg("aktiv");
    };
    EXPECT_TRUE(aktiv(utstyr));
    EXPECT_FALSE(aktiv(kjoretoy));
    EXPECT_FALSE(aktiv(egen));
    // Accounts are switched on or off, but none is added or removed.
    EXPECT_EQ(test::antallRader(db, "konto"), 3);
}

TEST_F(NullstillingTest, EverythingIsResetTogetherOrNotAtAll) {
    konto(1920, "500");
    bilag(1);
    auto k = kundeMedAlt();
    tilbud(k);
    // The quote blocks the deletion of customers, and that failure must undo the other parts as
    // well. The three checks that follow find the voucher, the invoice and the balance of 500 as
    // they were.
    EXPECT_THROW(nullstilling.nullstillAlt(), grunn::BrakvoFeil);
    EXPECT_EQ(test::antallRader(db, "bilag"), 1);
    EXPECT_EQ(test::antallRader(db, "faktura"), 1);
    EXPECT_EQ(db.hentEn("SELECT inngaaende_saldo FROM konto")->tekst("inngaaende_saldo"), "500");

    db.kjor("DELETE FROM tilbud");
    auto r = nullstilling.nullstillAlt();
    EXPECT_EQ(r.ib, 1);
    EXPECT_EQ(r.bilag.bilag, 1);
    EXPECT_EQ(r.fakturaer, 1);
    EXPECT_EQ(r.kunder, 1);
    EXPECT_EQ(test::antallRader(db, "konto"), 1);  // the chart stays
}

class NullstillingKommandoTest : public ::testing::Test {
protected:
    // Declared before the context, which is built on its path. Members are destroyed in reverse
    // order, so the folder outlasts the context that uses it.
    test::TempMappe mappe;
    app::Kontekst kontekst{test::testOppsett(mappe.sti())};
};

TEST_F(NullstillingKommandoTest, EachActionNeedsItsWordExactly) {
    // The row goes in through the context's own database, the one the commands work on.
    test::leggTilKunde((*kontekst.database().leie()), 1001);
    // Lower case, a space after, a space before and an empty text: the word is compared as typed,
    // with no trimming or change of case.
    for (const char* ord : {"slett kunder", "SLETT KUNDER ", " SLETT KUNDER", ""}) {
        auto svar = test::kjor(kontekst, "nullstilling.slettAlleKunder", {{"bekreftelse", ord}});
        EXPECT_FALSE(svar.ok);
        EXPECT_EQ(svar.verdi["feil"], "Skriv «SLETT KUNDER» for å bekrefte.");
        EXPECT_EQ(svar.verdi["kode"], "ikke_bekreftet");
    }
    EXPECT_EQ(test::antallRader((*kontekst.database().leie()), "kunde"), 1);
    auto svar = test::kjor(kontekst, "nullstilling.slettAlleKunder", {{"bekreftelse", "SLETT KUNDER"}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    // This command answers with the bare count, whereas the full reset below answers with an
    // object.
    EXPECT_EQ(svar.verdi, 1);
    svar = test::kjor(kontekst, "nullstilling.nullstillAlt", {{"bekreftelse", "NULLSTILL ALT"}});
    ASSERT_TRUE(svar.ok);
    // The one customer is already deleted, so every count is 0. The voucher and attachment counts
    // lie directly in the answer, not nested as in the C++ result, where the voucher count is
    // r.bilag.bilag.
    EXPECT_EQ(svar.verdi, (commands::Json{{"ib", 0}, {"bilag", 0}, {"vedlegg", 0}, {"fakturaer", 0}, {"kunder", 0}}));
    EXPECT_FALSE(test::kjor(kontekst, "nullstilling.nullstillKontoaktivering", {{"bekreftelse", "TILBAKESTILL!"}}).ok);
}

}  // namespace
