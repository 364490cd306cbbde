/*
 * Posts recurring costs that are due and checks the vouchers, VAT lines, receipts and next due
 * dates that follow. Today is fixed to 2025-02-10, so the dates in a test decide how many periods
 * are due. For each due period the run writes a voucher, attaches the standard receipt if the cost
 * has one, and moves neste_forfall on, all as one unit. The moved date keeps a second run from
 * posting the period again. The posted figures are also held against the VAT return and the cost
 * overview.
 */
#include <gtest/gtest.h>

#include <thread>

#include "data/BilagDb.h"
#include "domain/mva/MvaMelding.h"
#include "domain/mva/MvaRapport.h"
#include "domain/periodisk/FastKostnadBokforing.h"
#include "domain/periodisk/FasteKostnader.h"
#include "domain/periodisk/PeriodiskFixtur.h"

using brakvo::grunn::Desimal;
using brakvo::periodisk::FastKostnadBokforing;
using P = brakvo::test::Postering;

namespace {

class Fastkostnadsbokforing : public brakvo::test::PeriodiskFixtur {
protected:
    FastKostnadBokforing tjeneste{db(), klokke()};

    Fastkostnadsbokforing() { settIDag("2025-02-10T12:00:00Z"); }

    // The row is dereferenced without a check, so the id must belong to an existing cost.
    std::string nesteForfall(std::int64_t id) {
        return db().hentEn("SELECT neste_forfall FROM fast_kostnad WHERE id = $1", {id})->tekst("neste_forfall");
    }
};

TEST_F(Fastkostnadsbokforing, ACostWithVatPostsThreeLinesAndMovesItsDueDate) {
    const auto id = kostnad("Spotify", "100.00", "25", "2025-01-31");
    db().kjor("UPDATE fast_kostnad SET leverandor = 'Spotify AB' WHERE id = $1", {id});
    const auto k = tjeneste.bokforForfalteKostnader();
    EXPECT_EQ(k.antall, 1);
    EXPECT_EQ(k.melding, "✓ Bokført 1 kostnad");
    const auto b = bilag("1-2025");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tekst("dato"), "2025-01-31");
    EXPECT_EQ(b->tekst("beskrivelse"), "Spotify (Spotify AB)");
    // The cost line's VAT code follows the rate (25 % → code 1).
    EXPECT_EQ(posteringer("1-2025"),
              (std::vector<P>{
                  {6552, "100", "0", "Spotify", 1}, {2710, "25", "0", "MVA 25%"}, {1920, "0", "125", "Spotify"}}));
    // February has no 31st, so the date is cut to the month's last day. That lies after today,
    // which is why one period was posted and not two.
    EXPECT_EQ(nesteForfall(id), "2025-02-28");
}

TEST_F(Fastkostnadsbokforing, AmountsAndCodesByRate) {
    struct Tilfelle {
        const char* beloep;
        const char* sats;
        std::vector<P> ventet;
    };
    // 99.99 at 25 % gives VAT of 24.9975, which becomes 25.00, and account 1920 is credited with
    // the sum of the rounded lines, 124.99. For 0.1 the VAT is 0.025, which becomes 0.03, and the
    // total is 0.13. Rate 0 has no VAT line at all.
    const Tilfelle tilfeller[] = {
        {"99.99", "0", {{6552, "99.99", "0", "Lisens", 0}, {1920, "0", "99.99", "Lisens"}}},
        // VAT and total in whole øre, so the SAF-T file and the trial balance agree to the øre.
        {"99.99",
         "25",
         {{6552, "99.99", "0", "Lisens", 1}, {2710, "25", "0", "MVA 25%"}, {1920, "0", "124.99", "Lisens"}}},
        {"99.99",
         "15",
         {{6552, "99.99", "0", "Lisens", 11}, {2711, "15", "0", "MVA 15%"}, {1920, "0", "114.99", "Lisens"}}},
        {"99.99",
         "12",
         {{6552, "99.99", "0", "Lisens", 12}, {2712, "12", "0", "MVA 12%"}, {1920, "0", "111.99", "Lisens"}}},
        // Half an øre goes away from zero.
        {"0.1", "25", {{6552, "0.1", "0", "Lisens", 1}, {2710, "0.03", "0", "MVA 25%"}, {1920, "0", "0.13", "Lisens"}}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.beloep) + " " + t.sats);
        // With the vouchers gone the numbering starts at 1 again, so each case can be read back as
        // 1-2025.
        db().kjorSkript("DELETE FROM fast_kostnad; DELETE FROM bilag;");
        kostnad("Lisens", t.beloep, t.sats, "2025-02-01");
        ASSERT_EQ(tjeneste.bokforForfalteKostnader().antall, 1);
        EXPECT_EQ(posteringer("1-2025"), t.ventet);
    }
}

// A rate written past the editor has no VAT account or code of its own: posting it would file a
// deduction the books do not hold. The cost is named and passed over; the others are posted.
TEST_F(Fastkostnadsbokforing, ACostAtARateOutsideTheTableIsNamedAndNotPosted) {
    const auto id = kostnad("Leie", "2000", "25", "2025-01-20");
    db().kjor("UPDATE fast_kostnad SET mva_sats = '7' WHERE id = $1", {id});
    kostnad("Telefon", "400", "25", "2025-01-21");
    const auto k = tjeneste.bokforForfalteKostnader();
    EXPECT_EQ(k.antall, 1);
    EXPECT_FALSE(k.stoppet);
    EXPECT_EQ(k.feil, (std::vector<std::string>{
                          "«Leie» har MVA-sats 7 %, som ikke kan bokføres. Velg 0, 12, 15 eller 25 % i kostnaden."}));
    // Leie is due first, yet Telefon has number 1-2025: a cost that is passed over uses no voucher
    // number. Its due date stays put, so the period is still due.
    EXPECT_EQ(posteringer("1-2025")[0].tekst, "Telefon");
    EXPECT_EQ(nesteForfall(id), "2025-01-20");
}

TEST_F(Fastkostnadsbokforing, TheVatReturnMatchesWhatWasPostedAtEachRate) {
    kostnad("A", "100", "25", "2025-01-20");
    kostnad("B", "200", "15", "2025-01-21");
    kostnad("C", "300", "12", "2025-01-22");
    kostnad("D", "400", "0", "2025-01-23");
    ASSERT_EQ(tjeneste.bokforForfalteKostnader().antall, 4);

    brakvo::data::BilagDb bilagDb(db(), klokke());
    const auto bilag = bilagDb.alle();
    std::vector<brakvo::data::Bilagslinje> linjer;
    for (const auto& b : bilag)
        for (auto& l : bilagDb.linjer(b.id)) linjer.push_back(std::move(l));
    const auto perKode = brakvo::mva::mvaPerKode(2025, 1, bilag, linjer);
    // The VAT is a deduction, hence negative: 200 at 15 % is -30. D at 0 % has no entry, and since
    // whole maps are compared, a line for it would fail the test.
    std::map<std::string, std::pair<std::string, std::string>> ventet{
        {"1", {"100", "-25"}}, {"11", {"200", "-30"}}, {"13", {"300", "-36"}}};  // 12 % is standard code 13
    std::map<std::string, std::pair<std::string, std::string>> faktisk;
    for (const auto& l : perKode.linjer) faktisk[l.safTMvaKode] = {l.grunnlag.tekst(), l.merverdiavgift.tekst()};
    EXPECT_EQ(faktisk, ventet);
    const auto rapport = brakvo::mva::lagMvaRapport(db(), 2025, 1);
    // 25 + 30 + 36 = 91, given here as a positive sum.
    EXPECT_EQ(rapport.oppgjor.sumInngaende, Desimal::fraTekst("91"));
}

TEST_F(Fastkostnadsbokforing, EveryDuePeriodIsPostedInOneRunEachOnItsDateOverTheYearEnd) {
    const auto id = kostnad("Husleie", "1000", "0", "2024-12-15");
    const auto spotify = kostnad("Spotify", "100", "25", "2024-11-30");
    brakvo::data::FastKostnadDb(db(), klokke()).settStandardKvittering(spotify, brakvo::db::Blob{1, 2}, "k.pdf", "");
    // Today is 2025-02-10: Husleie is due 15.12 and 15.01, Spotify 30.11, 30.12 and 30.01.
    const auto oversikt = brakvo::periodisk::kostnadsoversikt(db(), klokke());
    // Husleie gives 2 x 1000 and Spotify 3 x 125 with VAT, 2375 in all. The overview must announce
    // the same count and sum as the run then posts.
    EXPECT_EQ(oversikt.antallForfalte, 5);
    EXPECT_EQ(oversikt.sumForfalte, Desimal::fraTekst("2375"));
    EXPECT_EQ(oversikt.kostnader[0].antallForfalte, 2);
    EXPECT_EQ(oversikt.kostnader[1].antallForfalte, 3);

    const auto k = tjeneste.bokforForfalteKostnader();
    EXPECT_EQ(k.antall, 5);
    EXPECT_EQ(k.sum, Desimal::fraTekst("2375"));
    EXPECT_EQ(k.melding, "✓ Bokført 5 kostnader");
    // Read by id, that is in posting order. One cost is finished with all its periods before the
    // next begins, so Spotify's November voucher gets 2-2024, after Husleie's December one:
    // numbers follow the posting, not the date.
    std::vector<std::string> bilag;
    for (const auto& r : db().hent("SELECT nummer, dato, beskrivelse FROM bilag ORDER BY id"))
        bilag.push_back(r.tekst("nummer") + " " + r.tekst("dato") + " " + r.tekst("beskrivelse"));
    // December's periods land in 2024's series, January's in 2025's.
    EXPECT_EQ(bilag, (std::vector<std::string>{"1-2024 2024-12-15 Husleie", "1-2025 2025-01-15 Husleie",
                                               "2-2024 2024-11-30 Spotify", "3-2024 2024-12-30 Spotify",
                                               "2-2025 2025-01-30 Spotify"}));
    EXPECT_EQ(antall("vedlegg"), 3);  // the standard receipt on each of Spotify's vouchers
    EXPECT_EQ(nesteForfall(id), "2025-02-15");
    EXPECT_EQ(nesteForfall(spotify), "2025-02-28");
    EXPECT_EQ(brakvo::periodisk::kostnadsoversikt(db(), klokke()).antallForfalte, 0);
    EXPECT_EQ(tjeneste.bokforForfalteKostnader().antall, 0);
}

// Three ways to stay out of a run: an empty due date, a cost that is switched off, and a date one
// day after today.
TEST_F(Fastkostnadsbokforing, WhatIsNeverDue) {
    kostnad("Uten dato", "10", "0", "2025-01-01");
    db().kjorSkript("UPDATE fast_kostnad SET neste_forfall = '' WHERE navn = 'Uten dato';");
    const auto inaktiv = kostnad("Inaktiv", "10", "0", "2025-01-01");
    db().kjor("UPDATE fast_kostnad SET aktiv = 0 WHERE id = $1", {inaktiv});
    kostnad("Fremtid", "10", "0", "2025-02-11");
    EXPECT_EQ(tjeneste.bokforForfalteKostnader().antall, 0);
    EXPECT_EQ(antall("bilag"), 0);
}

TEST_F(Fastkostnadsbokforing, TheStandardReceiptIsAttachedWithItsTypeByExtension) {
    const auto id = kostnad("Leasing", "500", "25", "2025-02-01");
    const brakvo::db::Blob bytes{'%', 'P', 'D', 'F', '-', '1'};
    brakvo::data::FastKostnadDb(db(), klokke()).settStandardKvittering(id, bytes, "kontrakt.HEIC", "");
    ASSERT_EQ(tjeneste.bokforForfalteKostnader().antall, 1);
    const auto v = db().hentEn("SELECT * FROM vedlegg");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->heltall("bilag_id"), bilag("1-2025")->heltall("id"));
    EXPECT_EQ(v->tekst("filnavn"), "kontrakt.HEIC");
    // The type follows the extension in either letter case, not the content: the bytes begin like
    // a PDF and still get image/heic.
    EXPECT_EQ(v->tekst("mime_type"), "image/heic");
    EXPECT_EQ(v->tekst("notat"), "Standard-kvittering fra «Leasing»");
}

TEST_F(Fastkostnadsbokforing, AFailureAfterTheVoucherLeavesThePeriodDueAndUntouched) {
    struct Tilfelle {
        const char* navn;
        std::function<void()> feil;
        const char* tabell;
    };
    // The failures hit two different steps after the voucher is written, so together they show
    // that voucher, receipt and due date are stored or undone as one.
    const Tilfelle tilfeller[] = {
        {"the receipt", [&] { feilVedInnsetting("vedlegg"); }, "vedlegg"},
        {"the due date", [&] { feilVedOppdatering("fast_kostnad"); }, "fast_kostnad"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        db().kjorSkript("DELETE FROM fast_kostnad; DELETE FROM bilag;");
        const auto id = kostnad("Leasing", "500", "25", "2025-02-01");
        brakvo::data::FastKostnadDb(db(), klokke()).settStandardKvittering(id, brakvo::db::Blob{1, 2, 3}, "k.pdf", "");
        // Armed after the cost and its receipt are stored, so it strikes the run and not the
        // preparation.
        t.feil();
        const auto k = tjeneste.bokforForfalteKostnader();
        EXPECT_TRUE(k.stoppet);
        EXPECT_EQ(k.antall, 0);
        EXPECT_EQ(antall("bilag"), 0);
        EXPECT_EQ(antall("vedlegg"), 0);
        EXPECT_EQ(nesteForfall(id), "2025-02-01");
        fjernFeil(t.tabell);
        // The kept due date lets this run post the period, and once moved it stops the next run
        // from posting it twice.
        EXPECT_EQ(tjeneste.bokforForfalteKostnader().antall, 1);
        EXPECT_EQ(tjeneste.bokforForfalteKostnader().antall, 0);
        EXPECT_EQ(antall("bilag"), 1);
    }
}

TEST_F(Fastkostnadsbokforing, AMissingAccountStopsTheRunAfterWhatWasPosted) {
    kostnad("A", "10", "0", "2025-02-01");
    const auto b = kostnad("B", "10", "0", "2025-02-01");
    db().kjor("UPDATE fast_kostnad SET konto_nr = 6999 WHERE id = $1", {b});
    const auto c = kostnad("C", "10", "0", "2025-02-01");
    // Unlike a rate outside the table, a missing account ends the run: A is posted and stays, B
    // fails, and C is not reached although it is due.
    const auto k = tjeneste.bokforForfalteKostnader();
    EXPECT_EQ(k.antall, 1);
    EXPECT_EQ(k.feil, (std::vector<std::string>{"Mangler konto 6999"}));
    EXPECT_EQ(nesteForfall(b), "2025-02-01");
    EXPECT_EQ(nesteForfall(c), "2025-02-01");

    // B now has a valid cost account but a rate of 25 %, so the run needs 2710 too, and its
    // absence is reported in the same way.
    slettKonto(2710);
    db().kjor("UPDATE fast_kostnad SET konto_nr = 6552, mva_sats = '25' WHERE id = $1", {b});
    EXPECT_EQ(tjeneste.bokforForfalteKostnader().feil, (std::vector<std::string>{"Mangler konto 2710"}));
}

TEST_F(Fastkostnadsbokforing, TwoConnectionsPostingAtOnceWriteEachPeriodOnce) {
    kostnad("A", "10", "25", "2025-02-01");
    kostnad("B", "20", "0", "2025-02-01");
    // Opens the same database file once more, so the two runs share data but not a connection.
    auto annen = brakvo::db::Tilkobling::aapne(fil());
    int antall1 = 0, antall2 = 0;
    std::thread t1([&] { antall1 = FastKostnadBokforing(db(), klokke()).bokforForfalteKostnader().antall; });
    std::thread t2([&] { antall2 = FastKostnadBokforing(*annen, klokke()).bokforForfalteKostnader().antall; });
    t1.join();
    t2.join();
    // Which thread posts what is left to chance, so just the sum is fixed: 2 + 0 and 1 + 1 both
    // pass. A period posted by both would make it 3 or more. The counters are read after both
    // joins, when no thread can still write them.
    EXPECT_EQ(antall1 + antall2, 2);
    EXPECT_EQ(antall("bilag"), 2);
}

}  // namespace
