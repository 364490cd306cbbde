// The liquidity forecast: the month buckets of the horizon and the running forecast, and the
// items the books give it (open invoices on their due dates, fixed costs on each due date).
#include <gtest/gtest.h>

#include "domain/likviditet/Likviditet.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

using namespace brakvo;
using likviditet::ForventetPost;

namespace {

grunn::Desimal d(const char* s) { return grunn::Desimal::fraTekst(s); }

TEST(Likviditet, ANegativeStartWithoutItemsWarnsInEveryMonth) {
    const auto p = likviditet::beregnLikviditet({}, d("-2000"), grunn::Dato{2026, 11, 20}, 6);
    ASSERT_EQ(p.maaneder.size(), 6u);
    EXPECT_EQ(p.maaneder.front().mnd, 11);
    EXPECT_EQ(p.maaneder.back().aar, 2027);
    EXPECT_EQ(p.maaneder.back().mnd, 4);
    for (const auto& m : p.maaneder) EXPECT_EQ(m.prognose, d("-2000"));
    EXPECT_TRUE(p.negativ);
    EXPECT_EQ(p.sluttprognose, d("-2000"));
}

TEST(Likviditet, ItemsOutsideTheHorizonCountNowhere) {
    const std::vector<ForventetPost> poster = {
        {"2026-02-28", "Faktura 1 — A", d("1000"), "inn", "Faktura"},  // last month
        {"2026-03-01", "Faktura 2 — B", d("500"), "inn", "Faktura"},   // earlier this month
        {"2026-04-10", "Husleie (—)", d("-125"), "ut", "Fast kostnad"},
        {"2026-06-01", "Husleie (—)", d("-125"), "ut", "Fast kostnad"},  // after a 3-month horizon
    };
    const auto p = likviditet::beregnLikviditet(poster, d("100"), grunn::Dato{2026, 3, 15}, 3);
    ASSERT_EQ(p.poster.size(), 2u);
    EXPECT_EQ(p.maaneder[0].inn, d("500"));
    EXPECT_EQ(p.maaneder[1].ut, d("125"));
    EXPECT_EQ(p.maaneder[1].netto, d("-125"));
    EXPECT_EQ(p.maaneder[1].prognose, d("475"));
    EXPECT_EQ(p.totalInn, d("500"));
    EXPECT_EQ(p.totalUt, d("125"));
    EXPECT_EQ(p.sluttprognose, d("475"));
    EXPECT_FALSE(p.negativ);
}

TEST(Likviditet, OnlyTheThreeHorizonsAreTaken) {
    EXPECT_THROW(likviditet::beregnLikviditet({}, grunn::Desimal(0), grunn::Dato{2026, 1, 1}, 4), grunn::BrakvoFeil);
}

class LikviditetFraBoken : public ::testing::Test {
protected:
    test::TempDb tdb;
    void SetUp() override { tdb.klokke().settFast(grunn::klokke::lesIso("2026-03-15T10:00:00.000Z")); }

    void kostnad(const char* navn, const char* forfall, const char* frekvens = "manedlig") {
        tdb.db().kjor(
            "INSERT INTO fast_kostnad (navn, leverandor, beloep, mva_sats, konto_nr, frekvens, neste_forfall,"
            " opprettet) VALUES ($1, '', '100', '25', 6300, $2, $3, '2026-01-01T00:00:00.000Z')",
            {std::string(navn), std::string(frekvens), std::string(forfall)});
    }
    void faktura(std::int64_t nummer, const char* status, const char* forfall, const char* pris) {
        const auto id = tdb.db()
                            .kjor(
                                "INSERT INTO faktura (nummer, fakturadato, forfallsdato, status, opprettet)"
                                " VALUES ($1, '2026-01-01', $2, $3, '2026-01-01T00:00:00.000Z')",
                                {nummer, std::string(forfall), std::string(status)})
                            .lastInsertId;
        // A discount line: the total is the sum of the rounded line totals with VAT.
        tdb.db().kjor(
            "INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats,"
            " rabatt_prosent) VALUES ($1, 'Arbeid', '3', $2, '25', '10')",
            {id, std::string(pris)});
    }
};

TEST_F(LikviditetFraBoken, FixedCostsOnEachDueDateAndOpenInvoicesOnTheirDueDate) {
    kostnad("Husleie", "2025-12-15");  // three months back: only the horizon's months count
    kostnad("Gammel", "2010-01-01");   // over 100 months back: all 100 items before the horizon
    kostnad("Uten dato", "snart");     // no valid due date: left out
    faktura(1001, "sendt", "2026-03-01", "333.33");
    faktura(1002, "betalt", "2026-04-01", "1000");
    faktura(1003, "sendt", "2026-04-01", "-100");  // an open credit note gives nothing
    faktura(1004, "forfalt", "2026-02-20", "50");  // fell due last month: counts nowhere

    const auto p = likviditet::lagLikviditetsprognose(tdb.db(), tdb.klokke(), 6);
    ASSERT_EQ(p.maaneder.size(), 6u);
    // 3 × 333.33 = 999.99, less 10 % = 899.991 → 899.99, VAT 225.00, total 1124.99.
    EXPECT_EQ(p.maaneder[0].inn, d("1124.99"));
    for (const auto& m : p.maaneder) EXPECT_EQ(m.ut, d("125")) << m.mnd;
    EXPECT_EQ(p.poster.size(), 7u);
    EXPECT_EQ(p.poster[0].beskrivelse, "Faktura 1001 — —");
    EXPECT_EQ(p.poster[1].beskrivelse, "Husleie (—)");
    EXPECT_EQ(p.poster[1].dato, "2026-03-15");
    EXPECT_EQ(p.totalUt, d("750"));
}

}  // namespace
