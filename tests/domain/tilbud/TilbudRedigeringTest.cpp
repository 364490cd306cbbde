// The quote editor's save: which lines are kept, the status an edit keeps, the number that stays,
// and the refusals before anything is written.
#include <gtest/gtest.h>

#include "data/TilbudDb.h"
#include "domain/tilbud/TilbudRedigering.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;

namespace {

// Makes a draft line at 25 % VAT. Leaving out the price or the quantity keeps that field unset, as
// when the user has emptied it, which is different from a zero.
faktura::Utkastlinje linje(const std::string& tekst, std::optional<const char*> pris,
                           std::optional<const char*> antall = "1") {
    faktura::Utkastlinje l;
    l.beskrivelse = tekst;
    if (pris) l.prisPerEnhet = grunn::Desimal::fraTekst(*pris);
    if (antall) l.antall = grunn::Desimal::fraTekst(*antall);
    l.mvaSats = 25;
    return l;
}

// The members depend on their order: the connection comes from the temporary database, and the
// repository and the customer row both need the connection.
class TilbudRedigering : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    data::TilbudDb repo{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001);

    const grunn::Klokke& klokke = tdb.klokke();

    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z")); }

    // A form that exercises the clean-up on saving: blanks around the title, a line without a
    // description, one without a price and one without a quantity. The first and last lines should
    // survive.
    tilbud::Lagring skjema() {
        tilbud::Lagring l;
        l.kundeId = kunde;
        l.tittel = "  Nytt bad ";
        l.dato = "2026-03-10";
        l.gyldigTil = "2026-04-09";
        l.linjer = {linje("Fliser", "99.99", "3"), linje("", "50"), linje("Gratis", std::nullopt),
                    linje("Rør", "10", std::nullopt)};
        return l;
    }
};

TEST_F(TilbudRedigering, NewQuoteKeepsPricedDescribedLinesInOrder) {
    const auto lagret = tilbud::lagre(db, klokke, skjema());
    EXPECT_EQ(lagret.nummer, 1);
    const auto t = *repo.hent(lagret.id);
    EXPECT_EQ(t.tittel, "Nytt bad");
    EXPECT_EQ(t.status, "kladd");
    const auto linjer = repo.linjer(lagret.id);
    ASSERT_EQ(linjer.size(), 2u);
    EXPECT_EQ(linjer[0].beskrivelse, "Fliser");
    EXPECT_EQ(linjer[1].beskrivelse, "Rør");
    EXPECT_EQ(linjer[1].antall.tekst(), "1");  // an emptied quantity is saved as it counted
    // The position is counted among the kept lines. "Rør" was fourth in the form but is stored as
    // 1 after two lines are dropped.
    EXPECT_EQ(linjer[1].sortering, 1);

    auto sendt = skjema();
    sendt.markerSendt = true;
    EXPECT_EQ(repo.hent(tilbud::lagre(db, klokke, sendt).id)->status, "sendt");
}

// Saving an edit replaces the row, so the id changes and the old one is gone. The quote number is
// what stays the same, and an id held from before the save can't be used afterwards.
TEST_F(TilbudRedigering, AnEditKeepsNumberAndStatusUnderANewRow) {
    auto l = skjema();
    l.markerSendt = true;
    const auto foer = tilbud::lagre(db, klokke, l);
    l.tilbudId = foer.id;
    l.markerSendt = false;  // "Lagre som kladd"
    l.tittel = "Bad og vaskerom";
    const auto etter = tilbud::lagre(db, klokke, l);
    EXPECT_NE(etter.id, foer.id);
    EXPECT_EQ(etter.nummer, foer.nummer);
    EXPECT_FALSE(repo.hent(foer.id));
    // The draft button doesn't take a sent quote back to draft.
    EXPECT_EQ(repo.hent(etter.id)->status, "sendt");
}

TEST_F(TilbudRedigering, RefusalsLeaveTheStoredQuoteAsItWas) {
    const auto lagret = tilbud::lagre(db, klokke, skjema());
    auto tom = skjema();
    // This refusal is an edit, so it also shows that the stored row isn't removed before the lines
    // are checked.
    tom.tilbudId = lagret.id;
    tom.linjer = {linje("Fliser", std::nullopt)};  // the only line has no price
    EXPECT_THROW(tilbud::lagre(db, klokke, tom), grunn::BrakvoFeil);
    auto utenKunde = skjema();
    utenKunde.kundeId.reset();
    EXPECT_THROW(tilbud::lagre(db, klokke, utenKunde), grunn::BrakvoFeil);
    auto ugyldigDato = skjema();
    // Well-formed as text, but February has no 30th day.
    ugyldigDato.gyldigTil = "2026-02-30";
    EXPECT_THROW(tilbud::lagre(db, klokke, ugyldigDato), grunn::BrakvoFeil);
    EXPECT_TRUE(repo.hent(lagret.id));
    // The attempts without a customer and with the bad date were new quotes, so a row left by
    // either would raise the count.
    EXPECT_EQ(test::antallRader(db, "tilbud"), 1);

    // Set directly in the table to reach the converted state without going through a conversion.
    // Such a quote can no longer be edited.
    db.kjor("UPDATE tilbud SET status = 'konvertert' WHERE id = $1", {lagret.id});
    auto endring = skjema();
    endring.tilbudId = lagret.id;
    EXPECT_THROW(tilbud::lagre(db, klokke, endring), grunn::BrakvoFeil);
    EXPECT_EQ(repo.hent(lagret.id)->status, "konvertert");
}

// Lines are rounded to øre first and only the sums to whole kroner. Net is 289.97, giving 290, and
// VAT is 72.49, giving 72. VAT taken from the rounded net would be 72.50, which could end as 73.
TEST_F(TilbudRedigering, SumsAreTheInvoiceRulesInWholeKroner) {
    const auto s = tilbud::beregn({linje("Fliser", "99.99", "3"), linje("Rabatt", "-10")});
    EXPECT_EQ(s.netto.tekst(), "290");   // 299.97 − 10
    EXPECT_EQ(s.mva.tekst(), "72");      // 74.99 − 2.50
    EXPECT_EQ(s.brutto.tekst(), "362");  // 362.46
}

}  // namespace
