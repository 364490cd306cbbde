// Projects, their hours and the margin report.
#include <gtest/gtest.h>

#include "data/FakturaDb.h"
#include "data/ProsjektDb.h"
#include "data/TimeregistreringDb.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Dato.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using brakvo::grunn::Desimal;
using namespace brakvo::data;

namespace {

// Gives each test its own database with a project and an hours repository on one connection. The
// project repository gets the clock when it is built, while timer takes it with each new entry.
class ProsjektDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    ProsjektDb prosjekter{db, tdb.klokke()};
    TimeregistreringDb timer{db};

    std::int64_t prosjekt(const std::string& navn = "Bad", const std::string& status = "aktiv") {
        Prosjekter p;
        p.navn = navn;
        p.status = status;
        return prosjekter.opprett(p);
    }
    // Stores the invoice through FakturaDb and then sets the status directly, so a test can have a
    // sent or credited invoice without going through the steps that lead there.
    std::int64_t faktura(std::int64_t prosjektId, std::vector<Fakturalinje> linjer, const std::string& status = "kladd",
                         const std::string& internNotat = "") {
        auto f = test::fakturahode(std::nullopt);
        f.prosjektId = prosjektId;
        f.internNotat = internNotat;
        auto id = FakturaDb(db, tdb.klokke()).opprett(f, linjer).id;
        db.kjor("UPDATE faktura SET status = $1 WHERE id = $2", {status, id});
        return id;
    }
    // Finds the account by number or creates it, so repeated calls with 6300 share one row. A
    // voucher in the trash is one with a value in slettet_tidspunkt.
    void bilag(std::int64_t prosjektId, std::int64_t konto, const char* debet, bool postert = true,
               bool slettet = false) {
        auto k = db.hentEn("SELECT id FROM konto WHERE nummer = $1", {konto});
        const auto kontoId =
            k ? k->heltall("id")
              : db.kjor("INSERT INTO konto (nummer, navn, klasse) VALUES ($1, 'K', $2)", {konto, konto / 1000})
                    .lastInsertId;
        // Static, so the count runs on through all tests in the process. Voucher numbers never
        // repeat, but a test cannot expect its first one to be 1-2026.
        static int n = 0;
        ++n;
        auto b = db.kjor(
                       "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, "
                       "opprettet, prosjekt_id, slettet_tidspunkt) VALUES ($1, $2, 2026, '2026-03-01', 'b', $3, 'x', "
                       "$4, $5)",
                       {std::to_string(n) + "-2026", n, db::flagg(postert), prosjektId,
                        slettet ? db::Verdi(std::string("x")) : db::nullverdi()})
                     .lastInsertId;
        db.kjor("INSERT INTO bilagslinje (bilag_id, konto_id, debet) VALUES ($1, $2, $3)",
                {b, kontoId, std::string(debet)});
    }
    // Builds the entry without storing it. Hours and rate are read from text, which keeps values
    // such as 1.25 exact.
    Timeregistrering time(std::int64_t prosjektId, const char* timerTekst, const char* pris, bool fakturafri = false,
                          const std::string& dato = "2026-03-01") {
        Timeregistrering t;
        t.prosjektId = prosjektId;
        t.dato = dato;
        t.timer = Desimal::fraTekst(timerTekst);
        t.timeprisKr = Desimal::fraTekst(pris);
        t.fakturafri = fakturafri;
        return t;
    }
};

TEST_F(ProsjektDbTest, ReportCountsRevenueOfLiveInvoicesAndCostsOfPostedVouchers) {
    auto p = prosjekt();
    // 2 times 500 is 1000, and the 10 percent discount brings it to 900. The 25 does not affect
    // the revenue.
    faktura(p, {test::fakturalinje("Arbeid", "2", "500", "25", "10")});
    faktura(p, {test::fakturalinje("Kreditert", "1", "10000")}, "kreditert");
    // The credit note has status sendt like a live invoice, so status alone cannot keep it out.
    // Counting its -500 would give a revenue of 400, and counting the credited invoice above would
    // add 10000.
    faktura(p, {test::fakturalinje("Kreditnota", "-1", "500")}, "sendt", "Kreditnota — original: 1001");
    bilag(p, 6300, "300");
    bilag(p, 6300, "25");
    bilag(p, 3000, "999");             // not a cost account: the posting of the project's invoice
    bilag(p, 6300, "50", false);       // not posted
    bilag(p, 6300, "70", true, true);  // in the trash
    auto r = prosjekter.rapport(p);
    // Costs are 300 + 25 = 325, which leaves 900 - 325 = 575. The ratio is 575 / 900, about 63.89
    // percent, compared with a tolerance because it is a floating-point number.
    EXPECT_EQ(r.omsetningKr.tekst(), "900");
    EXPECT_EQ(r.kostnaderKr.tekst(), "325");
    EXPECT_EQ(r.dekningsbidragKr.tekst(), "575");
    ASSERT_TRUE(r.dekningsgradPst);
    EXPECT_NEAR(*r.dekningsgradPst, 63.8888888889, 1e-9);
    EXPECT_EQ(r.antallFakturaer, 1);
    EXPECT_EQ(r.antallBilag, 2);  // the vouchers whose costs are counted
}

TEST_F(ProsjektDbTest, ReportWithoutRevenueHasNoMarginRatio) {
    auto p = prosjekt();
    bilag(p, 6300, "300");
    auto r = prosjekter.rapport(p);
    // With no revenue there is nothing to divide by, so the ratio is empty and not 0. The
    // contribution still shows the loss of 300.
    EXPECT_FALSE(r.dekningsgradPst);
    EXPECT_EQ(r.dekningsbidragKr.tekst(), "-300");
}

TEST_F(ProsjektDbTest, ListsOrderActiveFirstAndDeletingTakesTheHoursAndKeepsInvoices) {
    // Created in the reverse of the expected order, so a list sorted by rising id would fail.
    auto ferdig = prosjekt("Ferdig", "ferdig");
    auto b = prosjekt("B");
    auto a = prosjekt("A");
    std::vector<std::int64_t> ider;
    for (const auto& p : prosjekter.alle()) ider.push_back(p.id);
    EXPECT_EQ(ider, (std::vector<std::int64_t>{a, b, ferdig}));
    EXPECT_EQ(prosjekter.aktive()[0].navn, "A");

    timer.opprett(time(a, "2", "800"), tdb.klokke());
    auto f = faktura(a, {test::fakturalinje("x", "1", "1")});
    prosjekter.slett(a);
    EXPECT_EQ(test::antallRader(db, "timeregistrering"), 0);
    // The invoice is still found after its project is gone, with the link emptied.
    EXPECT_FALSE(FakturaDb(db, tdb.klokke()).finn(f)->prosjektId);
}

TEST_F(ProsjektDbTest, ProjectNeedsANameAndOptionalDecimalsRoundTrip) {
    Prosjekter p;
    // A name of blanks counts as no name.
    p.navn = " ";
    EXPECT_THROW(prosjekter.opprett(p), grunn::BrakvoFeil);
    p.navn = "Tak";
    p.estimertPrisKr = Desimal::fraTekst("125000.5");
    auto id = prosjekter.opprett(p);
    auto lagret = *prosjekter.hent(id);
    EXPECT_EQ(lagret.estimertPrisKr->tekst(), "125000.5");
    // A price that was never given reads back as empty, not as 0.
    EXPECT_FALSE(lagret.standardTimeprisKr);
    // Fills one optional price and empties the other, so the update must be able to write both a
    // value and NULL.
    lagret.standardTimeprisKr = Desimal(950);
    lagret.estimertPrisKr.reset();
    prosjekter.oppdater(lagret);
    EXPECT_EQ(prosjekter.hent(id)->standardTimeprisKr->tekst(), "950");
    EXPECT_FALSE(prosjekter.hent(id)->estimertPrisKr);
}

TEST_F(ProsjektDbTest, HourSummarySplitsBilledUnbilledAndFree) {
    auto p = prosjekt();
    auto fakturert = timer.opprett(time(p, "3", "1000"), tdb.klokke());
    timer.opprett(time(p, "2.5", "800"), tdb.klokke());
    timer.opprett(time(p, "1.25", "800", true), tdb.klokke());
    const auto fid = faktura(p, {test::fakturalinje("x", "3", "1000")});
    // Billing ties the hours to an invoice line and not to the invoice, so the id of the line is
    // looked up first.
    timer.markerFakturert({fakturert}, FakturaDb(db, tdb.klokke()).linjer(fid)[0].id);
    auto s = timer.sammendrag(p);
    // 3 + 2.5 + 1.25 = 6.75. The open value is 2.5 times 800 = 2000. The free hours carry a rate
    // as well, and counting them would give 3000.
    EXPECT_EQ(s.totalTimer.tekst(), "6.75");
    EXPECT_EQ(s.fakturerteTimer.tekst(), "3");
    EXPECT_EQ(s.ufakturerteTimer.tekst(), "2.5");
    EXPECT_EQ(s.fakturafriTimer.tekst(), "1.25");
    EXPECT_EQ(s.ufakturertVerdi.tekst(), "2000");
    // The entries hold hours as Desimal, but the column stores a floating-point number, also for
    // whole hours.
    EXPECT_EQ(db.hentEn("SELECT typeof(timer) AS t FROM timeregistrering LIMIT 1")->tekst("t"), "real");
}

TEST_F(ProsjektDbTest, BilledHoursKeepHoursAndRateAndCannotBeDeleted) {
    auto p = prosjekt();
    auto id = timer.opprett(time(p, "3", "1000"), tdb.klokke());
    const auto fid = faktura(p, {test::fakturalinje("x", "3", "1000")});
    timer.markerFakturert({id}, FakturaDb(db, tdb.klokke()).linjer(fid)[0].id);
    auto t = timer.forProsjekt(p)[0];
    // The update must look at the stored row to see that the hours are billed, since the flag in
    // this copy says otherwise.
    t.fakturert = false;  // a stale copy from before the billing
    t.timer = Desimal(30);
    t.timeprisKr = Desimal(1);
    t.beskrivelse = "Ny tekst";
    t.dato = "2026-03-05";
    timer.oppdater(t);
    auto lagret = timer.forProsjekt(p)[0];
    // The new hours and rate are dropped without an error, while the text and the date in the same
    // update are saved.
    EXPECT_EQ(lagret.timer.tekst(), "3");
    EXPECT_EQ(lagret.timeprisKr.tekst(), "1000");
    EXPECT_EQ(lagret.beskrivelse, "Ny tekst");
    EXPECT_EQ(lagret.dato, "2026-03-05");
    // Caught by hand to check the message, which tells the user what to do first.
    try {
        timer.slett(id);
        ADD_FAILURE();
    } catch (const grunn::BrakvoFeil& e) {
        EXPECT_EQ(std::string(e.what()), "Fakturerte timer kan ikke slettes. Krediter fakturaen først.");
    }
    EXPECT_EQ(timer.forProsjekt(p).size(), 1u);
}

TEST_F(ProsjektDbTest, UnbilledHoursAreEditedFullyAndNeedHoursAboveZero) {
    auto p = prosjekt();
    EXPECT_THROW(timer.opprett(time(p, "0", "1000"), tdb.klokke()), grunn::BrakvoFeil);
    auto id = timer.opprett(time(p, "1", "1000"), tdb.klokke());
    auto t = timer.forProsjekt(p)[0];
    // Before billing, hours and the free flag can both be changed, in contrast to the test above.
    t.timer = Desimal::fraTekst("2.5");
    t.fakturafri = true;
    timer.oppdater(t);
    EXPECT_EQ(timer.forProsjekt(p)[0].timer.tekst(), "2.5");
    EXPECT_TRUE(timer.forProsjekt(p)[0].fakturafri);
    // The rule of more than zero hours holds for updates as well as for new entries.
    t.timer = Desimal(0);
    EXPECT_THROW(timer.oppdater(t), grunn::BrakvoFeil);
    timer.slett(id);
    EXPECT_TRUE(timer.forProsjekt(p).empty());
}

TEST_F(ProsjektDbTest, MarkingBilledTakesTheLineIdForEveryListedEntryOnly) {
    auto p = prosjekt();
    auto a = timer.opprett(time(p, "1", "1", false, "2026-03-02"), tdb.klokke());
    auto b = timer.opprett(time(p, "1", "1", false, "2026-03-01"), tdb.klokke());
    auto c = timer.opprett(time(p, "1", "1"), tdb.klokke());
    auto fid = faktura(p, {test::fakturalinje("x", "1", "1")});
    const auto linjeId = FakturaDb(db, tdb.klokke()).linjer(fid)[0].id;
    // An empty list must mark nothing. An update that lost its condition here would bill all 3
    // entries.
    timer.markerFakturert({}, linjeId);
    EXPECT_EQ(timer.ufakturerteForProsjekt(p).size(), 3u);
    // Leaves out the middle entry, so marking a range of ids or the whole project would fail.
    timer.markerFakturert({a, c}, linjeId);
    auto igjen = timer.ufakturerteForProsjekt(p);
    ASSERT_EQ(igjen.size(), 1u);
    EXPECT_EQ(igjen[0].id, b);
    for (const auto& t : timer.forProsjekt(p)) {
        // The entry not listed has no line id to compare, so it is skipped.
        if (t.id == b) continue;
        EXPECT_EQ(t.fakturaLinjeId, linjeId);
    }
}

TEST_F(ProsjektDbTest, FreeHoursAreFilteredByDatesAndProjectWithTheProjectName) {
    auto a = prosjekt("Alfa");
    auto b = prosjekt("Beta");
    timer.opprett(time(a, "1", "0", true, "2026-01-10"), tdb.klokke());
    timer.opprett(time(a, "2", "0", true, "2026-02-10"), tdb.klokke());
    timer.opprett(time(b, "3", "0", true, "2026-02-20"), tdb.klokke());
    // Same project and date as the entry before it but not free, so it must stay out: 3 of the 4
    // entries are returned.
    timer.opprett(time(b, "4", "0", false, "2026-02-20"), tdb.klokke());
    auto alle = timer.alleFakturafri();
    ASSERT_EQ(alle.size(), 3u);
    // The entry with the latest date comes first although it was stored last of the three.
    EXPECT_EQ(alle[0].prosjektNavn, "Beta");
    FakturafriFilter filter;
    // The start date removes the January entry and the project removes Beta's, which leaves the
    // one of 2 hours. With no end date set, the range is open.
    filter.fraDato = "2026-02-01";
    filter.prosjektId = a;
    auto utvalg = timer.alleFakturafri(filter);
    ASSERT_EQ(utvalg.size(), 1u);
    EXPECT_EQ(utvalg[0].time.timer.tekst(), "2");
    // February has no day 31. The filter refuses the date instead of comparing it as text, which
    // would have worked without any error.
    filter.tilDato = "2026-02-31";
    EXPECT_THROW(timer.alleFakturafri(filter), grunn::UgyldigDato);
}

}  // namespace
