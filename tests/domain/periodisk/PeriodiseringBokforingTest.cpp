/*
 * Runs the month-by-month posting of prepaid plans against a database and reads back what it
 * wrote. A test stores its plans through the fixture, calls bokforPeriodisering(year, month), and
 * compares the returned count, sum, message and errors with the vouchers and posting rows in the
 * tables. The cases cover rounding, catching up over several months, repeated runs, a plan that
 * fails half way, missing accounts and two connections at once. The service works on the fixture's
 * own connection, so rows changed by SQL in the middle of a test are what the next run meets.
 */
#include <gtest/gtest.h>

#include <thread>

#include "domain/periodisk/PeriodiseringBokforing.h"
#include "domain/periodisk/Periodiseringer.h"
#include "domain/periodisk/PeriodiskFixtur.h"

using brakvo::periodisk::PeriodiseringBokforing;
using P = brakvo::test::Postering;

namespace {

class Periodiseringsbokforing : public brakvo::test::PeriodiskFixtur {
protected:
    // The base class is constructed before this member, so db() and klokke() are ready when it is
    // initialised.
    PeriodiseringBokforing tjeneste{db(), klokke()};

    // "nummer dato beløp" of every voucher, in the order written.
    std::vector<std::string> bilagene() {
        std::vector<std::string> ut;
        // The join keeps only the debit line, so a two-line voucher gives one entry. Zero is
        // compared as the text '0', which relies on amounts being stored without trailing
        // decimals. Sorting on id gives the order of writing even where the numbers start again in
        // a new year.
        for (const auto& r : db().hent("SELECT b.nummer, b.dato, l.debet FROM bilag b JOIN bilagslinje l"
                                       " ON l.bilag_id = b.id AND l.debet <> '0' ORDER BY b.id"))
            ut.push_back(r.tekst("nummer") + " " + r.tekst("dato") + " " + r.tekst("debet"));
        return ut;
    }
};

TEST_F(Periodiseringsbokforing, AMonthMovesItsShareFromPrepaidToCostOnTheMonthsLastDay) {
    plan("Forsikring", "12000.00", "2025-03-10", 12);
    const auto k = tjeneste.bokforPeriodisering(2025, 3);
    EXPECT_EQ(k.antall, 1);
    EXPECT_TRUE(k.feil.empty());
    EXPECT_EQ(k.melding, "✓ Bokført 1 periodisering t.o.m. Mar 2025, totalt 1\u00a0000,00\u00a0kr");
    const auto b = bilag("1-2025");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tekst("dato"), "2025-03-31");
    EXPECT_EQ(b->tekst("beskrivelse"), "Periodisering Forsikring (Mar 2025)");
    EXPECT_TRUE(b->flagg("postert"));
    // The plan helper never sets the prepaid account, so the credit on 1740 also shows what the
    // plan uses by default. The start on the 10th does not shorten the first month: 12000 / 12 =
    // 1000 in full.
    EXPECT_EQ(posteringer("1-2025"),
              (std::vector<P>{{6300, "1000", "0", "Forsikring"}, {1740, "0", "1000", "Periodisering Forsikring"}}));
    const auto rad = db().hentEn("SELECT * FROM periodisering_postering");
    EXPECT_EQ(rad->heltall("bilag_id"), b->heltall("id"));
    EXPECT_EQ(rad->tekst("beloep"), "1000");
}

TEST_F(Periodiseringsbokforing, EveryMonthUpToTheMonthIsPostedAsTheCalendarHasIt) {
    struct Tilfelle {
        const char* total;
        const char* start;
        std::int64_t maaneder;
        int aar, maaned;
        std::vector<std::string> bilag;  // "nummer dato beløp"
    };
    // 1000.00 over 3 months is 333.33 a month; two of those make 666.66, which leaves 333.34 for
    // the third. Start days in the middle of a month still give vouchers on the last day of each
    // month.
    const Tilfelle tilfeller[] = {
        {"1000.00", "2025-01-15", 3, 2025, 1, {"1-2025 2025-01-31 333.33"}},
        // The last month takes the rest.
        {"1000.00",
         "2025-01-15",
         3,
         2025,
         3,
         {"1-2025 2025-01-31 333.33", "2-2025 2025-02-28 333.33", "3-2025 2025-03-31 333.34"}},
        {"1000.00", "2024-01-15", 3, 2024, 2, {"1-2024 2024-01-31 333.33", "2-2024 2024-02-29 333.33"}},  // leap year
        // Over a year end: each month in its own year's series.
        {"1000.00",
         "2025-11-01",
         3,
         2026,
         1,
         {"1-2025 2025-11-30 333.33", "2-2025 2025-12-31 333.33", "1-2026 2026-01-31 333.34"}},
        // Long after the plan: all of it, nothing more.
        {"1000.00",
         "2025-01-15",
         3,
         2027,
         6,
         {"1-2025 2025-01-31 333.33", "2-2025 2025-02-28 333.33", "3-2025 2025-03-31 333.34"}},
        {"1000.00", "2025-01-15", 3, 2024, 12, {}},  // before it
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.start) + " " + std::to_string(t.aar) + "-" + std::to_string(t.maaned));
        // Both tables are emptied because each case expects numbering from 1, and a plan left from
        // the case before would be posted along with the new one.
        db().kjorSkript("DELETE FROM periodisering; DELETE FROM bilag;");
        plan("Leie", t.total, t.start, t.maaneder);
        const auto k = tjeneste.bokforPeriodisering(t.aar, t.maaned);
        EXPECT_EQ(k.antall, static_cast<int>(t.bilag.size()));
        EXPECT_EQ(bilagene(), t.bilag);
    }
    // A tiny total over a long plan never posts more than the total: 0.10 over 12 months is ten
    // months of 0.01 and nothing after.
    db().kjorSkript("DELETE FROM periodisering; DELETE FROM bilag;");
    // 0.10 / 12 is 0.0083, which rounds up to 0.01. Twelve such months would make 0.12, so the run
    // has to stop when the total is used up and not when the plan's months are.
    plan("Leie", "0.10", "2025-01-01", 12);
    const auto k = tjeneste.bokforPeriodisering(2025, 12);
    EXPECT_EQ(k.antall, 10);
    EXPECT_EQ(k.sum, brakvo::grunn::Desimal::fraTekst("0.10"));
    EXPECT_EQ(bilagene().back(), "10-2025 2025-10-31 0.01");
}

TEST_F(Periodiseringsbokforing, APlanOpenedInDecemberCatchesUpFromJulyAndTheCardCountsPostedMonths) {
    plan("Forsikring", "12000", "2025-07-01", 12);
    settIDag("2025-12-10T10:00:00.000Z");
    auto visning = brakvo::periodisk::periodiseringsoversikt(db(), klokke()).at(0);
    // July to December makes six, with December counted although its last day is still ahead.
    // Progress follows what is posted and not the calendar, so it stays at 0.
    EXPECT_EQ(visning.forlopt, 6);
    EXPECT_EQ(visning.postert, 0);
    EXPECT_EQ(visning.forfalte, 6);
    EXPECT_EQ(visning.framdrift, 0);

    const auto k = tjeneste.bokforPeriodisering(2025, 12);
    EXPECT_EQ(k.antall, 6);
    EXPECT_EQ(k.melding, "✓ Bokført 6 periodiseringer t.o.m. Des 2025, totalt 6\u00a0000,00\u00a0kr");
    EXPECT_EQ(bilagene(),
              (std::vector<std::string>{"1-2025 2025-07-31 1000", "2-2025 2025-08-31 1000", "3-2025 2025-09-30 1000",
                                        "4-2025 2025-10-31 1000", "5-2025 2025-11-30 1000", "6-2025 2025-12-31 1000"}));
    EXPECT_EQ(bilag("1-2025")->tekst("beskrivelse"), "Periodisering Forsikring (Jul 2025)");
    // The overview is a snapshot and has to be fetched again to see the run's postings: 6 of 12
    // months is 50 %.
    visning = brakvo::periodisk::periodiseringsoversikt(db(), klokke()).at(0);
    EXPECT_EQ(visning.postert, 6);
    EXPECT_EQ(visning.forfalte, 0);
    EXPECT_EQ(visning.framdrift, 50);

    // Into the new year without a run in January: February's run takes both months.
    settIDag("2026-02-03T10:00:00.000Z");
    EXPECT_EQ(brakvo::periodisk::periodiseringsoversikt(db(), klokke()).at(0).forfalte, 2);
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 2).antall, 2);
    // January and February get 1-2026 and 2-2026, as the series starts again with the new year.
    EXPECT_EQ(bilagsnumre().back(), "2-2026");
}

TEST_F(Periodiseringsbokforing, ASecondRunPostsNothingEvenWhenTheVoucherWasDeleted) {
    plan("Forsikring", "1200", "2026-01-01", 12);
    plan("Husleie", "6000", "2026-03-01", 6);
    // January, February and March of the first plan and March of the second make four.
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 3).antall, 4);
    const auto igjen = tjeneste.bokforPeriodisering(2026, 3);
    EXPECT_EQ(igjen.antall, 0);
    EXPECT_EQ(igjen.melding, "✓ Bokført 0 periodiseringer t.o.m. Mar 2026, totalt 0,00\u00a0kr");
    // With the vouchers gone the months still count as posted, so a deleted voucher is not
    // silently written again by the next run.
    db().kjorSkript("DELETE FROM bilag;");
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 3).antall, 0);
    EXPECT_EQ(antall("bilag"), 0);
    // A month posted by an earlier run is skipped; the ones after it are caught up.
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 4).antall, 2);
}

TEST_F(Periodiseringsbokforing, AFailurePartWayLeavesNothingOfThatPlan) {
    plan("A-forsikring", "1200", "2026-01-01", 12);
    plan("B-husleie", "6000", "2026-03-01", 6);
    // The plan's third posting row fails: its first two months go back with it.
    db().kjorSkript(
        "CREATE TRIGGER test_feil_tredje BEFORE INSERT ON periodisering_postering"
        " WHEN (SELECT COUNT(*) FROM periodisering_postering) >= 2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
    const auto k = tjeneste.bokforPeriodisering(2026, 3);
    EXPECT_TRUE(k.stoppet);
    EXPECT_EQ(k.antall, 0);
    ASSERT_EQ(k.feil.size(), 1u);
    EXPECT_NE(k.feil[0].find("disk I/O error"), std::string::npos);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("bilagslinje"), 0);
    EXPECT_EQ(antall("periodisering_postering"), 0);
    db().kjorSkript("DROP TRIGGER test_feil_tredje;");
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 3).antall, 4);
    // Numbering from 1 without a gap shows that the vouchers rolled back did not use up numbers in
    // the series.
    EXPECT_EQ(bilagsnumre(), (std::vector<std::string>{"1-2026", "2-2026", "3-2026", "4-2026"}));
}

TEST_F(Periodiseringsbokforing, MissingAccountsPassOnePlanOverAndEveryMessageIsKept) {
    plan("A-forsikring", "1200", "2026-01-01", 12);
    const auto b = plan("B-leie", "600", "2026-01-01", 6);
    // The account is changed directly in the table after the plan is stored, which makes the run
    // itself meet an account that does not exist.
    db().kjor("UPDATE periodisering SET konto_kostnad = 6999 WHERE id = $1", {b});
    const auto c = plan("C-lisens", "600", "2026-01-01", 6);
    db().kjor("UPDATE periodisering SET konto_forskudd = 1799 WHERE id = $1", {c});
    plan("D-inaktiv", "600", "2026-01-01", 6, false);
    const auto k = tjeneste.bokforPeriodisering(2026, 3);
    // Only A-forsikring's January to March. The inactive plan gives neither a posting nor a
    // message.
    EXPECT_EQ(k.antall, 3);
    // A missing account skips its own plan and the run goes on, while the database error in the
    // test above ends the run.
    EXPECT_FALSE(k.stoppet);
    // The message names both of the plan's accounts whichever one is missing: B-leie lacks 6999,
    // C-lisens lacks 1799.
    EXPECT_EQ(k.feil, (std::vector<std::string>{"Mangler kontoer for B-leie (6999 eller 1740)",
                                                "Mangler kontoer for C-lisens (6300 eller 1799)"}));
}

TEST_F(Periodiseringsbokforing, TwoConnectionsPostingAtOnceWriteEachMonthOnce) {
    plan("Forsikring", "1200", "2026-01-01", 12);
    plan("Husleie", "6000", "2026-03-01", 6);
    // A second connection to the same file makes the two runs meet in the database and not on a
    // shared connection object.
    auto annen = brakvo::db::Tilkobling::aapne(fil());
    int antall1 = 0, antall2 = 0;
    // Each thread builds its own service and writes only its own counter, and the counters are
    // read after both joins, so the test itself needs no lock.
    std::thread t1([&] { antall1 = PeriodiseringBokforing(db(), klokke()).bokforPeriodisering(2026, 3).antall; });
    std::thread t2([&] { antall2 = PeriodiseringBokforing(*annen, klokke()).bokforPeriodisering(2026, 3).antall; });
    t1.join();
    t2.join();
    // Which thread gets which month is up to timing, so only the sum is fixed: three months of one
    // plan and one of the other.
    EXPECT_EQ(antall1 + antall2, 4);
    EXPECT_EQ(antall("bilag"), 4);
    EXPECT_EQ(antall("periodisering_postering"), 4);
}

}  // namespace
