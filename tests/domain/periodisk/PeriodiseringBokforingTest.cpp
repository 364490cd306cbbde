#include <gtest/gtest.h>

#include <thread>

#include "domain/periodisk/PeriodiseringBokforing.h"
#include "domain/periodisk/PeriodiskFixtur.h"

using brakvo::periodisk::PeriodiseringBokforing;
using P = brakvo::test::Postering;

namespace {

class Periodiseringsbokforing : public brakvo::test::PeriodiskFixtur {
protected:
    PeriodiseringBokforing tjeneste{db(), klokke()};
};

TEST_F(Periodiseringsbokforing, AMonthMovesItsShareFromPrepaidToCostOnTheMonthsLastDay) {
    plan("Forsikring", "12000.00", "2025-03-10", 12);
    const auto k = tjeneste.bokforPeriodisering(2025, 3);
    EXPECT_EQ(k.antall, 1);
    EXPECT_TRUE(k.feil.empty());
    EXPECT_EQ(k.melding, "✓ Bokført 1 periodiseringer for Mar 2025, totalt 1\u00a0000,00\u00a0kr");
    const auto b = bilag("1-2025");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->tekst("dato"), "2025-03-31");
    EXPECT_EQ(b->tekst("beskrivelse"), "Periodisering Forsikring (Mar 2025)");
    EXPECT_TRUE(b->flagg("postert"));
    EXPECT_EQ(posteringer("1-2025"),
              (std::vector<P>{{6300, "1000", "0", "Forsikring"}, {1740, "0", "1000", "Periodisering Forsikring"}}));
    const auto rad = db().hentEn("SELECT * FROM periodisering_postering");
    EXPECT_EQ(rad->heltall("bilag_id"), b->heltall("id"));
    EXPECT_EQ(rad->tekst("beloep"), "1000");
}

TEST_F(Periodiseringsbokforing, MonthsOfAPlanAsTheCalendarHasThem) {
    struct Tilfelle {
        const char* total;
        const char* start;
        std::int64_t maaneder;
        int aar, maaned;
        const char* dato;  // nullptr: nothing posted
        const char* beloep;
    };
    const Tilfelle tilfeller[] = {
        {"1000.00", "2025-01-15", 3, 2025, 1, "2025-01-31", "333.33"},
        {"1000.00", "2025-01-15", 3, 2025, 3, "2025-03-31", "333.34"},  // the last month takes the rest
        {"1000.00", "2024-01-15", 3, 2024, 2, "2024-02-29", "333.33"},  // leap year
        {"1000.00", "2025-01-15", 3, 2025, 2, "2025-02-28", "333.33"},
        {"1000.00", "2025-11-01", 3, 2026, 1, "2026-01-31", "333.34"},  // into the next year
        {"1000.00", "2025-01-15", 3, 2025, 4, nullptr, nullptr},        // after the plan
        {"1000.00", "2025-01-15", 3, 2024, 12, nullptr, nullptr},       // before it
        // A tiny total over a long plan never posts more than the total: 0.10 over 12 months.
        {"0.10", "2025-01-01", 12, 2025, 10, "2025-10-31", "0.01"},
        {"0.10", "2025-01-01", 12, 2025, 11, nullptr, nullptr},
        {"0.10", "2025-01-01", 12, 2025, 12, nullptr, nullptr},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.start) + " " + std::to_string(t.aar) + "-" + std::to_string(t.maaned));
        db().kjorSkript("DELETE FROM periodisering; DELETE FROM bilag;");
        plan("Leie", t.total, t.start, t.maaneder);
        const auto k = tjeneste.bokforPeriodisering(t.aar, t.maaned);
        if (!t.dato) {
            EXPECT_EQ(k.antall, 0);
            EXPECT_EQ(antall("bilag"), 0);
            continue;
        }
        ASSERT_EQ(k.antall, 1);
        const auto b = db().hentEn("SELECT * FROM bilag");
        EXPECT_EQ(b->tekst("dato"), t.dato);
        EXPECT_EQ(b->heltall("regnskapsaar"), t.aar);
        EXPECT_EQ(k.sum, brakvo::grunn::Desimal::fraTekst(t.beloep));
    }
}

TEST_F(Periodiseringsbokforing, ASecondRunPostsNothingEvenWhenTheVoucherWasDeleted) {
    plan("Forsikring", "1200", "2026-01-01", 12);
    plan("Husleie", "6000", "2026-03-01", 6);
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 3).antall, 2);
    const auto igjen = tjeneste.bokforPeriodisering(2026, 3);
    EXPECT_EQ(igjen.antall, 0);
    EXPECT_EQ(igjen.melding, "✓ Bokført 0 periodiseringer for Mar 2026, totalt 0,00\u00a0kr");
    db().kjorSkript("DELETE FROM bilag;");
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 3).antall, 0);
    EXPECT_EQ(antall("bilag"), 0);
}

TEST_F(Periodiseringsbokforing, AFailureAfterTheVoucherLeavesNothingOfThatMonth) {
    plan("A-forsikring", "1200", "2026-01-01", 12);
    plan("B-husleie", "6000", "2026-03-01", 6);
    feilVedInnsetting("periodisering_postering");
    const auto k = tjeneste.bokforPeriodisering(2026, 3);
    EXPECT_TRUE(k.stoppet);
    EXPECT_EQ(k.antall, 0);
    ASSERT_EQ(k.feil.size(), 1u);
    EXPECT_NE(k.feil[0].find("disk I/O error"), std::string::npos);
    EXPECT_EQ(antall("bilag"), 0);
    EXPECT_EQ(antall("bilagslinje"), 0);
    fjernFeil("periodisering_postering");
    EXPECT_EQ(tjeneste.bokforPeriodisering(2026, 3).antall, 2);
    EXPECT_EQ(bilagsnumre(), (std::vector<std::string>{"1-2026", "2-2026"}));
}

TEST_F(Periodiseringsbokforing, MissingAccountsPassOnePlanOverAndEveryMessageIsKept) {
    plan("A-forsikring", "1200", "2026-01-01", 12);
    const auto b = plan("B-leie", "600", "2026-01-01", 6);
    db().kjor("UPDATE periodisering SET konto_kostnad = 6999 WHERE id = $1", {b});
    const auto c = plan("C-lisens", "600", "2026-01-01", 6);
    db().kjor("UPDATE periodisering SET konto_forskudd = 1799 WHERE id = $1", {c});
    plan("D-inaktiv", "600", "2026-01-01", 6, false);
    const auto k = tjeneste.bokforPeriodisering(2026, 3);
    EXPECT_EQ(k.antall, 1);
    EXPECT_FALSE(k.stoppet);
    EXPECT_EQ(k.feil, (std::vector<std::string>{"Mangler kontoer for B-leie (6999 eller 1740)",
                                                "Mangler kontoer for C-lisens (6300 eller 1799)"}));
}

TEST_F(Periodiseringsbokforing, TwoConnectionsPostingAtOnceWriteEachMonthOnce) {
    plan("Forsikring", "1200", "2026-01-01", 12);
    plan("Husleie", "6000", "2026-03-01", 6);
    auto annen = brakvo::db::Tilkobling::aapne(fil());
    int antall1 = 0, antall2 = 0;
    std::thread t1([&] { antall1 = PeriodiseringBokforing(db(), klokke()).bokforPeriodisering(2026, 3).antall; });
    std::thread t2([&] { antall2 = PeriodiseringBokforing(*annen, klokke()).bokforPeriodisering(2026, 3).antall; });
    t1.join();
    t2.join();
    EXPECT_EQ(antall1 + antall2, 2);
    EXPECT_EQ(antall("bilag"), 2);
    EXPECT_EQ(antall("periodisering_postering"), 2);
}

}  // namespace
