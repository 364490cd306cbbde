// The quote repository: numbers, status stamps, expiry, conversion into a draft invoice.
#include <gtest/gtest.h>

#include <functional>

#include "data/FakturaDb.h"
#include "data/TilbudDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Member order matters: db refers into tdb, tilbud works on db, and kunde is inserted through db
// while the fixture is being built.
class TilbudDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    TilbudDb tilbud{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001);

    // Status stamps, expiry and invoice dates all follow this clock, so the expected dates below
    // are counted from 10 March 2026.
    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z")); }

    // A valid quote head without a number, which opprett hands out. The status is left at the
    // record's default.
    Tilbud hode(const std::string& gyldigTil = "2026-04-10", const std::string& beskrivelse = "") {
        Tilbud t;
        t.kundeId = kunde;
        t.tittel = "Nytt bad";
        t.beskrivelse = beskrivelse;
        t.dato = "2026-03-10";
        t.gyldigTil = gyldigTil;
        return t;
    }
    // Quantity and price are given as text so that 99.99 or 0.1 never passes through a
    // floating-point literal.
    static Tilbudslinje linje(const std::string& tekst, const char* antall, const char* pris, std::int64_t sortering) {
        Tilbudslinje l;
        l.beskrivelse = tekst;
        l.antall = grunn::Desimal::fraTekst(antall);
        l.prisPerEnhet = grunn::Desimal::fraTekst(pris);
        l.mvaSats = 25;
        l.sortering = sortering;
        return l;
    }
    // The shortest way to a stored quote in a given status. The status is set on the record before
    // opprett, not by way of oppdaterStatus.
    Opprettet lag(const std::string& status = "kladd", const std::string& gyldigTil = "2026-04-10") {
        auto t = hode(gyldigTil);
        t.status = status;
        return tilbud.opprett(t, {linje("Fliser", "3", "99.99", 0)});
    }
};

TEST_F(TilbudDbTest, FirstQuoteIsNumberOneAndLinesKeepTheirOrder) {
    // Asking for the next number does not reserve it: the quote created right after still gets 1.
    EXPECT_EQ(tilbud.nesteTilbudsnummer(), 1);
    // The lines are passed in reverse, B with order 1 before A with order 0, so reading A first
    // proves that the sort field decides and not the insertion order.
    auto ny = tilbud.opprett(hode(), {linje("B", "1", "10", 1), linje("A", "2.5", "0.1", 0)});
    EXPECT_EQ(ny.nummer, 1);
    EXPECT_EQ(tilbud.nesteTilbudsnummer(), 2);
    auto linjer = tilbud.linjer(ny.id);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].beskrivelse, "A");
    EXPECT_EQ(linjer[0].antall.tekst(), "2.5");
    EXPECT_EQ(linjer[0].prisPerEnhet.tekst(), "0.1");  // through the REAL column unchanged
    auto t = *tilbud.hent(ny.id);
    EXPECT_FALSE(t.sendtTidspunkt);
    EXPECT_FALSE(t.konvertertFakturaId);
    EXPECT_EQ(t.opprettet, "2026-03-10T12:00:00.000Z");
}

TEST_F(TilbudDbTest, AFailingLineLeavesNoQuote) {
    test::feilVedBeskrivelse(db, "tilbudslinje");
    // The first line is fine and the second fails, so a head and a line have already been written
    // by then. Both must be rolled back.
    EXPECT_THROW(tilbud.opprett(hode(), {linje("A", "1", "1", 0), linje("FEIL", "1", "1", 1)}), db::SqlFeil);
    EXPECT_EQ(test::antallRader(db, "tilbud"), 0);
    EXPECT_EQ(test::antallRader(db, "tilbudslinje"), 0);
}

TEST_F(TilbudDbTest, SentAndAcceptedTimesAreStampedOnce) {
    auto ny = lag();
    tilbud.oppdaterStatus(ny.id, "sendt");
    // A day later, so a stamp written again would show the 11th. The repeated "sendt" must keep
    // the 10th, and a later refusal must keep both stamps.
    tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-11T12:00:00.000Z"));
    tilbud.oppdaterStatus(ny.id, "sendt");
    tilbud.oppdaterStatus(ny.id, "akseptert");
    tilbud.oppdaterStatus(ny.id, "avslatt");
    auto t = *tilbud.hent(ny.id);
    EXPECT_EQ(t.status, "avslatt");
    EXPECT_EQ(t.sendtTidspunkt, "2026-03-10T12:00:00.000Z");
    EXPECT_EQ(t.akseptertTidspunkt, "2026-03-11T12:00:00.000Z");
}

TEST_F(TilbudDbTest, ExpiryMarksOpenQuotesPastTheirLastDayOnly) {
    auto sendtIGaar = lag("sendt", "2026-03-09");
    auto kladdIGaar = lag("kladd", "2026-03-09");
    auto sendtIDag = lag("sendt", "2026-03-10");
    auto akseptert = lag("akseptert", "2026-03-01");
    // Valid-to is the last day the quote holds, so one that ends today stays open. The two that
    // count are the sent quote and the draft from the 9th. The accepted one ran out on the 1st but
    // is no longer open.
    EXPECT_EQ(tilbud.markerUtlopte(), 2);
    EXPECT_EQ(tilbud.hent(sendtIGaar.id)->status, "utlopt");
    EXPECT_EQ(tilbud.hent(kladdIGaar.id)->status, "utlopt");
    EXPECT_EQ(tilbud.hent(sendtIDag.id)->status, "sendt");
    EXPECT_EQ(tilbud.hent(akseptert.id)->status, "akseptert");
}

TEST_F(TilbudDbTest, ConversionMakesADraftInvoiceWithTheQuotesLines) {
    // The payment term comes from the settings: 10 March plus 10 days gives the due date 20 March.
    db.kjor("INSERT INTO konfigurasjon (siste_endret, standard_betalingsfrist_dager) VALUES ('x', 10)");
    db.kjor("INSERT INTO prosjekter (navn) VALUES ('Bad')");
    auto t = hode("2026-04-10", "Riving og flislegging");
    // The project inserted above is the first row of its table, so its id is 1.
    t.prosjektId = 1;
    t.status = "akseptert";
    auto ny = tilbud.opprett(t, {linje("Fliser", "3", "99.99", 0), linje("Arbeid", "10", "650", 1)});
    const auto fakturaId = tilbud.konverterTilFaktura(ny.id);

    FakturaDb fakturaer(db, tdb.klokke());
    auto f = *fakturaer.finn(fakturaId);
    EXPECT_EQ(f.status, "kladd");
    // Invoices have a number series of their own, starting at 1001 here, while the quote itself is
    // number 1.
    EXPECT_EQ(f.nummer, 1001);
    EXPECT_EQ(f.kundeId, kunde);
    EXPECT_EQ(f.prosjektId, 1);
    EXPECT_EQ(f.fakturadato, "2026-03-10");
    EXPECT_EQ(f.forfallsdato, "2026-03-20");
    EXPECT_EQ(f.vaarReferanse, "Tilbud 1");
    // Title and description are joined by a blank line. With no description the title stands
    // alone, as the next test shows.
    EXPECT_EQ(f.notat, "Nytt bad\n\nRiving og flislegging");
    EXPECT_EQ(f.internNotat, "Konvertert fra tilbud #1 (2026-03-10)");
    // The invoice is an unsent draft: conversion neither sends it nor books a voucher.
    EXPECT_FALSE(f.sendtTidspunkt);
    EXPECT_FALSE(f.bilagsnummer);
    auto linjer = fakturaer.linjer(fakturaId);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].prisPerEnhet.tekst(), "99.99");
    EXPECT_EQ(linjer[1].beskrivelse, "Arbeid");

    // The quote is kept and points to its invoice. The refusals tested below depend on this state.
    auto etter = *tilbud.hent(ny.id);
    EXPECT_EQ(etter.status, "konvertert");
    EXPECT_EQ(etter.konvertertFakturaId, fakturaId);
}

TEST_F(TilbudDbTest, ConversionWithoutDescriptionOrSettingsUsesTitleAndFourteenDays) {
    // There is no settings row here, so the term falls back to 14 days: 10 March becomes 24 March.
    auto ny = lag("akseptert");
    auto f = *FakturaDb(db, tdb.klokke()).finn(tilbud.konverterTilFaktura(ny.id));
    EXPECT_EQ(f.notat, "Nytt bad");
    EXPECT_EQ(f.forfallsdato, "2026-03-24");
}

TEST_F(TilbudDbTest, ConvertedQuotesCannotBeConvertedAgainDeletedOrReplaced) {
    auto ny = lag("akseptert");
    tilbud.konverterTilFaktura(ny.id);
    // erstatt answers with the same message as slett, since replacing a quote removes the old one.
    // The unknown id shows that a missing quote is told apart from a converted one.
    const std::pair<std::function<void()>, const char*> tilfeller[] = {
        {[&] { tilbud.konverterTilFaktura(ny.id); }, "Tilbudet er allerede konvertert"},
        {[&] { tilbud.slett(ny.id); }, "Konverterte tilbud kan ikke slettes. Krediter fakturaen først."},
        {[&] { tilbud.erstatt(ny.id, hode(), {linje("A", "1", "1", 0)}); },
         "Konverterte tilbud kan ikke slettes. Krediter fakturaen først."},
        {[&] { tilbud.konverterTilFaktura(9999); }, "Tilbud finnes ikke"},
    };
    for (const auto& [kall, melding] : tilfeller) {
        try {
            kall();
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << melding;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(std::string(e.what()), melding);
        }
    }
    // The one invoice is from the first conversion. None of the refused calls added or removed a
    // row.
    EXPECT_EQ(test::antallRader(db, "faktura"), 1);
    EXPECT_EQ(test::antallRader(db, "tilbud"), 1);
}

TEST_F(TilbudDbTest, AFailedConversionLeavesNoInvoiceAndTheQuoteUnchanged) {
    auto ny = lag("akseptert");
    // The failure is set on the invoice lines, so the text can be put on the quote's line below
    // without being stopped. The conversion then fails while it copies the lines.
    test::feilVedBeskrivelse(db, "fakturalinje");
    db.kjor("UPDATE tilbudslinje SET beskrivelse = 'FEIL'");
    EXPECT_THROW(tilbud.konverterTilFaktura(ny.id), db::SqlFeil);
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
    EXPECT_EQ(tilbud.hent(ny.id)->status, "akseptert");
}

TEST_F(TilbudDbTest, ReplacingKeepsTheNumberAndAFailedInsertKeepsTheOldQuote) {
    // Takes number 1, so the quote to be replaced has number 2. A replacement that started over or
    // took the next number would get 1 or 3.
    lag();
    auto andre = lag("sendt");
    auto t = hode();
    t.tittel = "Endret";
    t.status = "sendt";
    auto ny = tilbud.erstatt(andre.id, t, {linje("Ny linje", "1", "5", 0)});
    EXPECT_NE(ny.id, andre.id);
    EXPECT_EQ(ny.nummer, andre.nummer);
    // Replacing gives a new row with a new id, so an id held from before is no longer valid. The
    // number is what stays the same.
    EXPECT_FALSE(tilbud.hent(andre.id));
    EXPECT_EQ(tilbud.hent(ny.id)->tittel, "Endret");

    test::feilVedBeskrivelse(db, "tilbudslinje");
    // The old quote may only disappear if the new one is stored in full. Here the new line fails,
    // and both the old head and its single line must still be there.
    EXPECT_THROW(tilbud.erstatt(ny.id, t, {linje("FEIL", "1", "1", 0)}), db::SqlFeil);
    ASSERT_TRUE(tilbud.hent(ny.id));
    EXPECT_EQ(tilbud.linjer(ny.id).size(), 1u);
}

TEST_F(TilbudDbTest, TheEditorsRulesAreCheckedBeforeAnythingIsWritten) {
    struct Tilfelle {
        std::string tittel;
        std::int64_t kunde;
        std::vector<Tilbudslinje> linjer;
        const char* melding;
    };
    // A blank title counts as none, and customer 0 means none chosen. In the last case one line
    // has a text but no price and the other a price but a blank text: two half-filled lines do not
    // make one valid line.
    const Tilfelle tilfeller[] = {
        {" ", kunde, {linje("A", "1", "1", 0)}, "Tilbudet må ha en tittel."},
        {"T", 0, {linje("A", "1", "1", 0)}, "Velg kunde for tilbudet."},
        {"T", kunde, {}, "Tilbudet må ha minst én linje med beskrivelse og pris."},
        {"T",
         kunde,
         {linje("A", "1", "0", 0), linje(" ", "1", "5", 1)},
         "Tilbudet må ha minst én linje med beskrivelse og pris."},
    };
    for (const auto& t : tilfeller) {
        auto h = hode();
        h.tittel = t.tittel;
        h.kundeId = t.kunde;
        try {
            tilbud.opprett(h, t.linjer);
            ADD_FAILURE() << t.melding;
        } catch (const grunn::BrakvoFeil& e) {
            EXPECT_EQ(std::string(e.what()), t.melding);
        }
    }
    EXPECT_EQ(test::antallRader(db, "tilbud"), 0);
}

TEST_F(TilbudDbTest, ListIsLatestDateFirstThenHighestNumber) {
    // Numbers 1 and 3 share 10 March and number 2 is dated the 12th. The date comes first, giving
    // 2, and the tie is settled by the higher number, giving 3 and then 1.
    lag();
    auto t = hode();
    t.dato = "2026-03-12";
    tilbud.opprett(t, {linje("X", "1", "1", 0)});
    lag();
    std::vector<std::int64_t> nummer;
    for (const auto& q : tilbud.alle()) nummer.push_back(q.nummer);
    EXPECT_EQ(nummer, (std::vector<std::int64_t>{2, 3, 1}));
}

}  // namespace
