// The quote screen's list and detail: expiry at load, key figures, names and whole-kroner sums.
#include <gtest/gtest.h>

#include "data/Seeding.h"
#include "data/TilbudDb.h"
#include "domain/tilbud/TilbudRedigering.h"
#include "domain/tilbud/Tilbudsliste.h"
#include "grunn/Klokke.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;

namespace {

// Checks what the quote screen is given: the list with its key figures, the detail of one quote,
// and the opening values of the editor. Loading the list also writes, since open quotes past their
// date are stored as expired, so the tests load first and then read the status back from the
// database. The clock stands at 10 March 2026, and the expected dates and expiries follow from
// that day.
class Tilbudsliste : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    std::int64_t kunde = test::leggTilKunde(db, 1001, "Kari Bygg");

    const grunn::Klokke& klokke = tdb.klokke();

    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z")); }

    // Stores one quote with a single line of 3 × 99.99 at 25 %. No invoice link is set, even when
    // the status is "konvertert".
    std::int64_t lag(const std::string& status, const std::string& gyldigTil = "2026-04-10") {
        data::Tilbud t;
        t.kundeId = kunde;
        t.tittel = "Bad";
        t.dato = "2026-03-01";
        t.gyldigTil = gyldigTil;
        t.status = status;
        data::Tilbudslinje l;
        l.beskrivelse = "Fliser";
        l.antall = 3;
        l.prisPerEnhet = grunn::Desimal::fraTekst("99.99");
        l.mvaSats = 25;
        return data::TilbudDb(db, klokke).opprett(t, {l}).id;
    }
    std::string status(std::int64_t id) { return data::TilbudDb(db, klokke).hent(id)->status; }
};

// Today is the 10th. A quote valid until the 9th expires, while one valid until the 10th holds
// through its last day. An accepted quote keeps its status although its date has passed.
TEST_F(Tilbudsliste, LoadingExpiresOnlyOpenQuotesPastTheirDate) {
    const auto sendtIGaar = lag("sendt", "2026-03-09");
    const auto kladdIGaar = lag("kladd", "2026-03-09");
    const auto sendtIDag = lag("sendt", "2026-03-10");
    const auto akseptertIGaar = lag("akseptert", "2026-03-09");
    const auto utenDato = lag("sendt", "");  // no valid-until date: never expires
    const auto liste = tilbud::tilbudsliste(db, klokke);
    EXPECT_EQ(status(sendtIGaar), "utlopt");
    EXPECT_EQ(status(kladdIGaar), "utlopt");
    EXPECT_EQ(status(sendtIDag), "sendt");
    EXPECT_EQ(status(akseptertIGaar), "akseptert");
    EXPECT_EQ(status(utenDato), "sendt");
    for (const auto& r : liste.rader) {
        if (r.tilbud.id == sendtIGaar) {
            // The list returned by the same call already shows the new status, so the rows need no
            // second load.
            EXPECT_EQ(r.statusTekst, "Utløpt");
        }
    }
}

TEST_F(Tilbudsliste, KeyFiguresCountAcceptedAndConvertedTogetherAndOnlyInvoicedAsBecomingInvoices) {
    lag("kladd");
    lag("sendt");
    lag("akseptert");
    lag("konvertert");  // its invoice is gone: the link was emptied
    const auto n = tilbud::tilbudsliste(db, klokke).nokkeltall;
    EXPECT_EQ(n.totalt, 4);
    EXPECT_EQ(n.sendt, 1);
    // The accepted and the converted quote are counted together. The rate stays 0 because it goes
    // by the invoice link, which none of the four has.
    EXPECT_EQ(n.akseptert, 2);
    EXPECT_EQ(n.konverteringsrate, 0);

    // The lambda is called on the spot to build one linked quote, which the vector copies three
    // times. No invoice 7 has to exist, since nokkeltall gets no database.
    const std::vector<data::Tilbud> tre(3, [] {
        data::Tilbud t;
        t.status = "konvertert";
        t.konvertertFakturaId = 7;
        return t;
    }());
    // One of three is 33.3 and rounds to 33, two of three is 66.7 and rounds to 67. An empty list
    // gives 0 instead of a division by zero.
    EXPECT_EQ(tilbud::nokkeltall({tre[0], data::Tilbud{}, data::Tilbud{}}).konverteringsrate, 33);
    EXPECT_EQ(tilbud::nokkeltall({tre[0], tre[1], data::Tilbud{}}).konverteringsrate, 67);
    EXPECT_EQ(tilbud::nokkeltall({}).konverteringsrate, 0);
}

TEST_F(Tilbudsliste, DetailShowsNamesWholeKronerAndTheActionsOfItsStatus) {
    const auto prosjekt = db.kjor("INSERT INTO prosjekter (navn, kunde_id) VALUES ('Hytta', $1)", {kunde}).lastInsertId;
    const auto id = lag("sendt");
    // Set directly in the table because lag gives a quote no project.
    db.kjor("UPDATE tilbud SET prosjekt_id = $1 WHERE id = $2", {prosjekt, id});
    const auto d = tilbud::tilbudDetalj(db, klokke, id);
    EXPECT_EQ(d.rad.kundenavn, "Kari Bygg");
    EXPECT_EQ(d.rad.prosjektnavn, "Hytta");
    ASSERT_EQ(d.linjer.size(), 1u);
    // Whole kroner from 3 × 99.99: net 299.97 shows as 300, the price 99.99 as 100, VAT 74.9925 as
    // 75 and the total as 375.
    EXPECT_EQ(d.linjer[0].netto.tekst(), "300");
    EXPECT_EQ(d.linjer[0].pris.tekst(), "100");
    EXPECT_EQ(d.summer.netto.tekst(), "300");
    EXPECT_EQ(d.summer.mva.tekst(), "75");
    EXPECT_EQ(d.summer.brutto.tekst(), "375");
    EXPECT_FALSE(d.handlinger.markerSendt);
    EXPECT_TRUE(d.handlinger.aksepter);
    EXPECT_TRUE(d.handlinger.avslaa);
    EXPECT_FALSE(d.handlinger.konverter);
    EXPECT_TRUE(d.handlinger.slett);

    const auto konvertert = tilbud::tilbudDetalj(db, klokke, lag("konvertert")).handlinger;
    // One expression for four actions: it fails if any of them is offered on a converted quote.
    EXPECT_FALSE(konvertert.rediger || konvertert.slett || konvertert.konverter || konvertert.aksepter);
    EXPECT_THROW(tilbud::tilbudDetalj(db, klokke, 999), grunn::BrakvoFeil);
}

TEST_F(Tilbudsliste, EditorOpensWithTodayAMonthAheadAndTheCompanysVatRate) {
    auto a = tilbud::aapne(db, klokke);
    EXPECT_EQ(a.iDag, "2026-03-10");
    // Thirty days ahead and not the same day next month, which would be 10 April.
    EXPECT_EQ(a.gyldigTil, "2026-04-09");
    EXPECT_EQ(a.nesteTilbudsnummer, 1);
    EXPECT_EQ(a.standardMvaSats.tekst(), "0");  // no company row yet
    data::seedHvisTom(db, klokke);
    // Needs the row that seeding creates; before that the update would match nothing and the rate
    // would stay 0.
    db.kjor("UPDATE firma SET mva_registrert = 1");
    EXPECT_EQ(tilbud::aapne(db, klokke).standardMvaSats.tekst(), "25");
}

}  // namespace
