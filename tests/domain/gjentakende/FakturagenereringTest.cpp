// A template's next draft invoice: the dates across month ends for every frequency, the end date
// that pauses it, the refusals, and one invoice per date however often the button is pressed.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/FakturaDb.h"
#include "data/GjentakendeFakturaDb.h"
#include "domain/gjentakende/Fakturagenerering.h"
#include "grunn/Klokke.h"
#include "regler/Fakturalinje.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using gjentakende::genererFakturaFraMal;
using gjentakende::GjentakendeFakturaFeil;

namespace {

// Members are initialised in declaration order, so the temporary database must stay first: the
// connection reference, the template store and the customer row are built from it. The clock is
// shared too, so moving the date is seen by the store and by the generator alike.
class Fakturagenerering : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    data::GjentakendeFakturaDb maler{db, tdb.klokke()};
    std::int64_t kunde = test::leggTilKunde(db, 1001);

    const grunn::Klokke& klokke = tdb.klokke();

    void SetUp() override { iDag("2030-01-01"); }
    // Noon UTC leaves the calendar date the same in any time zone less than twelve hours away, so
    // the day a test asks for is the day that counts.
    void iDag(const std::string& dato) { tdb.klokke().settFast(grunn::klokke::lesIso(dato + "T12:00:00.000Z")); }

    // The date passed in becomes both start date and next date, so its day of the month is the one
    // the series has to keep. One line of 1000 at 25 % VAT gives the 1250 total checked further
    // down.
    std::int64_t mal(const std::string& frekvens, const std::string& neste,
                     std::optional<std::string> slutt = std::nullopt, const std::string& linjetekst = "Retainer") {
        data::GjentakendeFaktura m;
        m.kundeId = kunde;
        m.navn = "Kari — månedlig";
        m.frekvens = frekvens;
        m.startDato = neste;
        m.nesteDato = neste;
        m.sluttDato = std::move(slutt);
        m.forfallsdager = 30;
        m.vaarReferanse = "Ola";
        m.notat = "Konsulentarbeid";
        data::GjentakendeFakturaLinje l;
        l.beskrivelse = linjetekst;
        l.prisPerEnhet = 1000;
        l.mvaSats = 25;
        return maler.opprett(m, {l});
    }
    // Runs one generation that is meant to be refused and hands back the message. If nothing is
    // thrown the text "ingen feil" comes back, so a missing refusal shows up as a plain mismatch.
    // Other exception types pass through and fail the test.
    std::string feilVed(std::int64_t id, const std::optional<std::string>& forventet = std::nullopt) {
        try {
            genererFakturaFraMal(db, klokke, id, forventet);
        } catch (const GjentakendeFakturaFeil& e) {
            EXPECT_EQ(e.kode(), "GjentakendeFakturaFeil");
            return e.what();
        }
        return "ingen feil";
    }
    std::vector<std::string> fakturadatoer() {
        std::vector<std::string> ut;
        // Inserting at the front reverses the order that alle() returns, so the tests can list the
        // dates oldest first.
        for (const auto& f : data::FakturaDb(db, klokke).alle()) ut.insert(ut.begin(), f.fakturadato);
        return ut;
    }
};

TEST_F(Fakturagenerering, EachFrequencyKeepsTheTemplatesOwnDayClampedPerMonth) {
    struct Tilfelle {
        const char* frekvens;
        const char* start;
        std::vector<std::string> datoer;  // three invoices, then the next date
    };
    // The day comes from the template's start date and not from the previous invoice. From
    // 2026-01-31 February is cut to the 28th, yet March goes back to the 31st; stepping from the
    // previous date would have stuck at the 28th. The quarterly row shows the same across a year
    // end: 2026-11-30, 2027-02-28, then 2027-05-30.
    const Tilfelle tabell[] = {
        {"manedlig", "2026-01-31", {"2026-01-31", "2026-02-28", "2026-03-31", "2026-04-30"}},
        {"manedlig", "2028-01-31", {"2028-01-31", "2028-02-29", "2028-03-31", "2028-04-30"}},
        {"manedlig", "2026-01-15", {"2026-01-15", "2026-02-15", "2026-03-15", "2026-04-15"}},
        {"hver_andre_mnd", "2026-12-31", {"2026-12-31", "2027-02-28", "2027-04-30", "2027-06-30"}},
        {"kvartalsvis", "2026-11-30", {"2026-11-30", "2027-02-28", "2027-05-30", "2027-08-30"}},
        {"aarlig", "2028-02-29", {"2028-02-29", "2029-02-28", "2030-02-28", "2031-02-28"}},
    };
    // A template that is not yet due is refused, so today has to lie after the latest date in the
    // table, 2031-02-28.
    iDag("2031-12-31");
    for (const auto& t : tabell) {
        SCOPED_TRACE(std::string(t.frekvens) + " " + t.start);
        const auto id = mal(t.frekvens, t.start);
        std::vector<std::string> datoer;
        for (int i = 0; i < 3; ++i) {
            // No expected date is passed, so repeated calls simply catch up: each one makes the
            // invoice for the current next date and moves the template one period on.
            const auto f = *data::FakturaDb(db, klokke).finn(genererFakturaFraMal(db, klokke, id));
            datoer.push_back(f.fakturadato);
        }
        // The fourth date is read from the template itself, which shows where it stands after
        // three invoices.
        datoer.push_back(maler.finn(id)->nesteDato);
        EXPECT_EQ(datoer, t.datoer);
        EXPECT_EQ(maler.finn(id)->antallGenererte, 3);
    }
}

TEST_F(Fakturagenerering, TheDraftCarriesTheTemplatesFieldsAndDueDate) {
    iDag("2026-01-15");
    const auto id = mal("manedlig", "2026-01-15");
    // The helper leaves these two fields unset, so they are added here to show that they are
    // carried over to the draft.
    maler.oppdater(id, data::Feltendring<data::GjentakendeFaktura>()
                           .sett(&data::GjentakendeFaktura::deresReferanse, "PO-7")
                           .sett(&data::GjentakendeFaktura::internNotat, "Avtale 2025"));
    const auto f = *data::FakturaDb(db, klokke).finn(genererFakturaFraMal(db, klokke, id));
    EXPECT_EQ(f.status, "kladd");
    EXPECT_EQ(f.kundeId, kunde);
    // Thirty days from 15 January: 16 take it to the end of the month and 14 more to 14 February.
    EXPECT_EQ(f.forfallsdato, "2026-02-14");
    EXPECT_EQ(f.vaarReferanse, "Ola");
    EXPECT_EQ(f.deresReferanse, "PO-7");
    EXPECT_EQ(f.notat, "Konsulentarbeid");
    // The template's own internal note comes first, then a blank line and the marker with the
    // template's name. The customer-facing note is left without the marker.
    EXPECT_EQ(f.internNotat, "Avtale 2025\n\n(Generert fra mal \"Kari — månedlig\")");
    EXPECT_FALSE(f.bilagsnummer);
    EXPECT_EQ(regler::fakturaSummer(data::FakturaDb(db, klokke).linjer(f.id)).totalsum.tekst(), "1250");
    const auto m = *maler.finn(id);
    // The stamp is the fixed clock's full time, not just the invoice date.
    EXPECT_EQ(m.sisteGenerert, "2026-01-15T12:00:00.000Z");
    EXPECT_TRUE(m.aktiv);
}

TEST_F(Fakturagenerering, PassingTheEndDatePausesAndThenRefuses) {
    iDag("2026-03-01");
    // The end date lies between the first invoice on 1 March and the next on 1 April. Making the
    // March invoice therefore moves the next date past the end, and the template is paused in that
    // same call.
    const auto id = mal("manedlig", "2026-03-01", "2026-03-15");
    genererFakturaFraMal(db, klokke, id);
    auto m = *maler.finn(id);
    EXPECT_FALSE(m.aktiv);
    EXPECT_EQ(m.nesteDato, "2026-04-01");
    EXPECT_EQ(feilVed(id), "Malen \"Kari — månedlig\" er deaktivert — aktiver den først");
    // Switching the template on by hand clears the first refusal, and moving today to 1 April
    // makes it due. What remains to stop it is the end date, so an active flag alone cannot
    // restart a finished series.
    maler.oppdater(id, data::Feltendring<data::GjentakendeFaktura>().sett(&data::GjentakendeFaktura::aktiv, true));
    iDag("2026-04-01");
    EXPECT_EQ(feilVed(id), "Malen \"Kari — månedlig\" sin sluttdato (2026-03-15) er passert");
    EXPECT_EQ(test::antallRader(db, "faktura"), 1);
}

TEST_F(Fakturagenerering, RefusalsWriteNothing) {
    const auto utenLinjer = mal("manedlig", "2026-01-01");
    // The lines are removed with plain SQL to get a template that exists but has nothing to
    // invoice.
    db.kjor("DELETE FROM gjentakende_faktura_linje WHERE gjentakende_faktura_id = $1", {utenLinjer});
    // Today is 2030-01-01, so this template is one day too early, the closest case that must still
    // be refused.
    const auto ikkeForfalt = mal("manedlig", "2030-01-02");
    EXPECT_EQ(feilVed(999), "Mal med id 999 finnes ikke");
    EXPECT_EQ(feilVed(utenLinjer), "Malen \"Kari — månedlig\" har ingen linjer — legg til minst én linje");
    EXPECT_EQ(feilVed(ikkeForfalt), "Malen \"Kari — månedlig\" forfaller først 02.01.2030. Ingen ny faktura er laget.");
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
    // The counter is checked as well as the invoice table, since a refusal must not move the
    // template either.
    EXPECT_EQ(maler.finn(ikkeForfalt)->antallGenererte, 0);
}

TEST_F(Fakturagenerering, ASecondPressForTheSameDateIsRefused) {
    // Three periods behind: each press for the date shown makes that period's invoice only.
    const auto id = mal("kvartalsvis", "2029-04-01");
    EXPECT_GT(genererFakturaFraMal(db, klokke, id, "2029-04-01"), 0);
    // After the first press the next date is 2029-07-01, which is also overdue. Without the
    // expected date a repeated press would go on to make the July invoice; comparing it with the
    // stored date is what turns the second press into a refusal.
    EXPECT_EQ(feilVed(id, "2029-04-01"),
              "Malen \"Kari — månedlig\" er endret siden listen ble vist (neste faktura "
              "er nå 01.07.2029). Ingen ny faktura er laget.");
    EXPECT_GT(genererFakturaFraMal(db, klokke, id, "2029-07-01"), 0);
    EXPECT_GT(genererFakturaFraMal(db, klokke, id, "2029-10-01"), 0);
    EXPECT_EQ(fakturadatoer(), (std::vector<std::string>{"2029-04-01", "2029-07-01", "2029-10-01"}));
}

TEST_F(Fakturagenerering, TwoWritersPressingAtOnceMakeOneInvoice) {
    // One month on from this date is 2030-01-01, which is today. A second writer that skipped the
    // date comparison would therefore find the template due and make a January invoice, so the
    // race would show.
    const auto id = mal("manedlig", "2029-12-01");
    std::atomic<int> laget = 0, avvist = 0;
    std::vector<std::thread> traader;
    for (int i = 0; i < 2; ++i)
        traader.emplace_back([&] {
            // Each thread opens its own connection to the same file, so the two writers meet in
            // the database and not inside one shared connection object.
            auto egen = db::Tilkobling::aapne(tdb.fil());
            try {
                genererFakturaFraMal(*egen, klokke, id, "2029-12-01");
                ++laget;
            } catch (const GjentakendeFakturaFeil&) {
                // Only the domain refusal counts as a rejected press. Any other exception, such as
                // a database error from the contention, would leave the thread function and end
                // the test program.
                ++avvist;
            }
        });
    for (auto& t : traader) t.join();
    EXPECT_EQ(laget, 1);
    EXPECT_EQ(avvist, 1);
    EXPECT_EQ(fakturadatoer(), std::vector<std::string>{"2029-12-01"});
    EXPECT_EQ(maler.finn(id)->antallGenererte, 1);
}

TEST_F(Fakturagenerering, AFailureLeavesNoInvoiceAndTheTemplateUnmoved) {
    // Once in the invoice's lines, once in the template's update after the invoice.
    const auto linjefeil = mal("manedlig", "2029-12-01", std::nullopt, "FEIL");
    test::feilVedBeskrivelse(db, "fakturalinje");
    EXPECT_THROW(genererFakturaFraMal(db, klokke, linjefeil), db::SqlFeil);

    const auto oppdateringsfeil = mal("manedlig", "2029-12-01");
    // The trigger aborts when the next date is moved, by which time the draft and its lines are
    // already written. The invoice must then disappear together with the failed update.
    db.kjorSkript(
        "CREATE TRIGGER injisert_feil_mal BEFORE UPDATE OF neste_dato ON gjentakende_faktura "
        "BEGIN SELECT RAISE(ABORT, 'injisert feil'); END");
    EXPECT_THROW(genererFakturaFraMal(db, klokke, oppdateringsfeil), db::SqlFeil);

    // Covers both failures at once: had either left its invoice behind, the count would not be
    // zero.
    EXPECT_EQ(test::antallRader(db, "faktura"), 0);
    for (auto id : {linjefeil, oppdateringsfeil}) {
        const auto m = *maler.finn(id);
        EXPECT_EQ(m.nesteDato, "2029-12-01");
        EXPECT_EQ(m.antallGenererte, 0);
    }
    db.kjorSkript("DROP TRIGGER injisert_feil_mal");
    // With the trigger gone the same template works again. Number 1001 is what the retry gets when
    // neither failed attempt has used up an invoice number.
    EXPECT_EQ(data::FakturaDb(db, klokke).finn(genererFakturaFraMal(db, klokke, oppdateringsfeil))->nummer, 1001);
}

}  // namespace
