// A quote's status steps and its conversion into a draft invoice: each step where the status
// offers it, refused elsewhere; conversion exactly once, also by two writers at once, and
// nothing half-done when a write fails.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/FakturaDb.h"
#include "data/TilbudDb.h"
#include "domain/tilbud/Tilbudshandlinger.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Klokke.h"
#include "regler/Fakturalinje.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::BrakvoFeil;
using regler::Tilbudstatus;

namespace {

// Runs quotes through their status changes and their conversion to an invoice against a temporary
// database, with the clock held at one instant and one customer in place. Each test stores its
// quotes with lag, calls the free functions in tilbud with the connection, the clock and an id,
// and reads the outcome back through repo or by counting rows. A refusal is expected as a
// BrakvoFeil, told apart by its code or its text, and an injected database failure as a SqlFeil.
// After either, the tests look at what the database still holds.
class Tilbudshandlinger : public ::testing::Test {
protected:
    // Declared first because the members below are initialised from it in declaration order: db,
    // then repo, then kunde, which already writes a row.
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    data::TilbudDb repo{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001);

    const grunn::Klokke& klokke = tdb.klokke();

    // klokke refers to this same clock, so the functions under test see the fixed time too. The
    // members are built before SetUp runs, so the customer is stored before the clock is fixed.
    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-10T12:00:00.000Z")); }

    // The status goes straight into the stored quote without passing endreStatus, so a test can
    // begin at "utlopt" or "konvertert" without walking there. The text of the line is a parameter
    // so that the failure test can mark one quote's line.
    std::int64_t lag(const std::string& status, const std::string& linjetekst = "Fliser") {
        data::Tilbud t;
        t.kundeId = kunde;
        t.tittel = "Nytt bad";
        t.dato = "2026-03-10";
        t.gyldigTil = "2026-04-10";
        t.status = status;
        data::Tilbudslinje l;
        l.beskrivelse = linjetekst;
        l.antall = 3;
        l.prisPerEnhet = grunn::Desimal::fraTekst("99.99");
        l.mvaSats = 25;
        return repo.opprett(t, {l}).id;
    }
    // Reads the stored row afresh. The result is dereferenced unchecked, so the id must be one
    // that exists.
    std::string status(std::int64_t id) { return repo.hent(id)->status; }
};

TEST_F(Tilbudshandlinger, EachStatusStepIsTakenOrRefusedByTheStatusLife) {
    struct Tilfelle {
        const char* fra;
        Tilbudstatus til;
        bool tillatt;
    };
    const Tilfelle tabell[] = {
        {"kladd", Tilbudstatus::Sendt, true},        {"kladd", Tilbudstatus::Akseptert, true},
        {"kladd", Tilbudstatus::Avslatt, true},      {"sendt", Tilbudstatus::Akseptert, true},
        {"sendt", Tilbudstatus::Avslatt, true},      {"sendt", Tilbudstatus::Sendt, false},
        {"akseptert", Tilbudstatus::Avslatt, false}, {"akseptert", Tilbudstatus::Sendt, false},
        {"avslatt", Tilbudstatus::Akseptert, false}, {"utlopt", Tilbudstatus::Sendt, false},
        {"utlopt", Tilbudstatus::Akseptert, false},  {"kladd", Tilbudstatus::Konvertert, false},
        {"kladd", Tilbudstatus::Utlopt, false},
    };
    for (const auto& t : tabell) {
        SCOPED_TRACE(std::string(t.fra) + " → " + std::string(regler::tekst(t.til)));
        // A new quote for each row, so a step taken in one row cannot change where the next one
        // starts.
        const auto id = lag(t.fra);
        if (t.tillatt) {
            tilbud::endreStatus(db, klokke, id, t.til);
            EXPECT_EQ(status(id), regler::tekst(t.til));
        } else {
            try {
                tilbud::endreStatus(db, klokke, id, t.til);
                // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining rows are
                // still tried.
                ADD_FAILURE() << "not refused";
            } catch (const BrakvoFeil& e) {
                EXPECT_EQ(e.kode(), "ugyldig_status");
            }
            // A refusal must also leave the stored status as it was, not just throw.
            EXPECT_EQ(status(id), t.fra);
        }
    }
}

TEST_F(Tilbudshandlinger, RefusalNamesTheQuoteAndBothStatuses) {
    const auto id = lag("akseptert");
    try {
        tilbud::endreStatus(db, klokke, id, Tilbudstatus::Sendt);
        FAIL();
    } catch (const BrakvoFeil& e) {
        // The number is 1 because this is the first quote in a fresh database. The message shows
        // the display text "Akseptert", not the stored "akseptert".
        EXPECT_STREQ(e.what(), "Tilbud #1 har status \"Akseptert\" og kan ikke settes til \"Sendt\".");
    }
    try {
        tilbud::endreStatus(db, klokke, 999, Tilbudstatus::Sendt);
        FAIL();
    } catch (const BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Tilbud finnes ikke");
    }
}

TEST_F(Tilbudshandlinger, OnlyAnAcceptedQuoteIsConvertedAndOnlyOnce) {
    for (const char* s : {"kladd", "sendt", "avslatt", "utlopt"}) {
        SCOPED_TRACE(s);
        const auto id = lag(s);
        try {
            tilbud::konverterTilFaktura(db, klokke, id);
            ADD_FAILURE() << "not refused";
        } catch (const BrakvoFeil& e) {
            EXPECT_EQ(e.kode(), "ikke_akseptert");
        }
    }
    // Counted after all four refusals, so an invoice written before the status was checked would
    // show up here.
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);

    const auto id = lag("akseptert");
    const auto fakturaId = tilbud::konverterTilFaktura(db, klokke, id);
    const auto t = *repo.hent(id);
    EXPECT_EQ(t.status, "konvertert");
    // The quote keeps the id of its invoice, which is the id the conversion returned.
    EXPECT_EQ(t.konvertertFakturaId, fakturaId);
    const auto f = *data::FakturaDb(db, klokke).finn(fakturaId);
    EXPECT_EQ(f.status, "kladd");
    // 3 × 99.99 at 25 %: the invoice's own per-line rounding.
    const auto summer = regler::fakturaSummer(data::FakturaDb(db, klokke).linjer(fakturaId));
    // 3 × 99.99 is 299.97, and 25 % of that is 74.9925, rounded to 74.99, which together make
    // 374.96. The quote's whole-kroner figures would have given 375.
    EXPECT_EQ(summer.totalsum.tekst(), "374.96");

    try {
        tilbud::konverterTilFaktura(db, klokke, id);
        FAIL();
    } catch (const BrakvoFeil& e) {
        EXPECT_STREQ(e.what(), "Tilbudet er allerede konvertert");
    }
    EXPECT_EQ(test::antallRader(db, "faktura"), 1);
}

TEST_F(Tilbudshandlinger, TwoWritersConvertingAtOnceMakeOneInvoice) {
    const auto id = lag("akseptert");
    std::atomic<int> konvertert = 0, avvist = 0;
    std::vector<std::thread> traader;
    for (int i = 0; i < 2; ++i)
        traader.emplace_back([&] {
            // Each thread opens its own connection to the same file, so the two conversions meet
            // in the database and not in a shared connection object.
            auto egen = db::Tilkobling::aapne(tdb.fil());
            try {
                tilbud::konverterTilFaktura(*egen, klokke, id);
                ++konvertert;
            } catch (const BrakvoFeil& e) {
                // Another refusal code is not counted, so a loser turned away for a different
                // reason leaves avvist at 0 and fails the test.
                if (e.kode() == "allerede_konvertert") ++avvist;
            }
        });
    // Both threads must be done before the counters are read, and before the locals they hold by
    // reference go away.
    for (auto& t : traader) t.join();
    EXPECT_EQ(konvertert, 1);
    EXPECT_EQ(avvist, 1);
    EXPECT_EQ(test::antallRader(db, "faktura"), 1);
}

TEST_F(Tilbudshandlinger, AFailureLeavesNoInvoiceAndTheQuoteAccepted) {
    // Once in the invoice's lines, once in the quote's own status change after the invoice.
    const auto linjefeil = lag("akseptert", "FEIL");
    // Pairs with the line text "FEIL" above. The second quote has the ordinary text, so its
    // conversion gets past the lines and fails at the status change.
    test::feilVedBeskrivelse(db, "fakturalinje");
    EXPECT_THROW(tilbud::konverterTilFaktura(db, klokke, linjefeil), db::SqlFeil);

    const auto statusfeil = lag("akseptert");
    // Fires just when a quote's status becomes "konvertert". ABORT undoes the failing statement
    // but keeps earlier ones in the same transaction, so the invoice already written disappears
    // only if the conversion itself rolls back.
    db.kjorSkript(
        "CREATE TRIGGER injisert_feil_tilbud BEFORE UPDATE OF status ON tilbud "
        "WHEN NEW.status = 'konvertert' BEGIN SELECT RAISE(ABORT, 'injisert feil'); END");
    EXPECT_THROW(tilbud::konverterTilFaktura(db, klokke, statusfeil), db::SqlFeil);

    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
    EXPECT_EQ(test::antallRader(db, "fakturalinje"), 0);
    EXPECT_EQ(status(linjefeil), "akseptert");
    EXPECT_EQ(status(statusfeil), "akseptert");

    db.kjorSkript("DROP TRIGGER injisert_feil_tilbud");
    EXPECT_GT(tilbud::konverterTilFaktura(db, klokke, statusfeil), 0);  // the retry is not refused
}

}  // namespace
