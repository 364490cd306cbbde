// Where the SAF-T file groups each account number, held against the tax authority's list
// resultatregnskapOgBalanse: every number, whatever the chart holds, gets a pair of the list.
#include <gtest/gtest.h>

#include "formats/saft/Grupperinger.h"
#include "formats/saft/Grupperingsliste.h"

using namespace brakvo;
using saft::grupperingFor;

namespace {

TEST(Grupperinger, EveryAccountNumberIsGroupedUnderAPairOfTheList) {
    const test::Grupperingsliste liste = test::lesGrupperingsliste();
    ASSERT_GT(liste.size(), 500u);
    for (std::int64_t nr : {0LL, 500LL, 12345LL, 190012LL, -1LL})
        for (bool debet : {true, false}) {
            const auto g = grupperingFor(nr, debet);
            EXPECT_TRUE(liste.contains({g.kategori, g.kode})) << nr << " → " << g.kategori << ";" << g.kode;
        }
    for (int nr = 0; nr <= 9999; ++nr)
        for (bool debet : {true, false}) {
            const auto g = grupperingFor(nr, debet);
            EXPECT_TRUE(liste.contains({g.kategori, g.kode})) << nr << " → " << g.kategori << ";" << g.kode;
        }
}

TEST(Grupperinger, TheTaxReturnsPlacesTheResultsAppropriationSubAccountsAndTheRest) {
    struct Tilfelle {
        std::int64_t nr;
        bool debet;
        const char* kategori;
        const char* kode;
    };
    const Tilfelle tilfeller[] = {
        // As the tax return reports them, our chart's own meanings included.
        {1230, true, "balanseverdiForAnleggsmiddel", "1205"},
        {1920, true, "balanseverdiForOmloepsmiddel", "1920"},
        {2060, false, "egenkapital", "2050"},
        {2710, true, "kortsiktigGjeld", "2740"},
        {3100, false, "salgsinntekt", "3000"},
        {7140, true, "annenDriftskostnad", "7165"},
        {8160, true, "finanskostnad", "8179"},
        // Tax cost; a change in deferred tax by its side.
        {8300, true, "skattekostnad", "8300"},
        {8310, true, "skattekostnad", "8300"},
        {8323, true, "skattekostnad", "8323"},
        {8320, true, "skattekostnad", "8321"},
        {8320, false, "skattekostnad", "8322"},
        // The year's result and its transfers: the list's pair for the disposal of the result.
        {8800, false, "resultatDisponeringForSAF-T", "8800"},
        {8960, true, "resultatDisponeringForSAF-T", "8800"},
        {8999, false, "resultatDisponeringForSAF-T", "8800"},
        {88001, true, "resultatDisponeringForSAF-T", "8800"},
        {8799, true, "finanskostnad", "8179"},
        // A sub-account as its head account.
        {19201, true, "balanseverdiForOmloepsmiddel", "1920"},
        {30001, false, "salgsinntekt", "3000"},
        // Nothing like it in the list: the other finance or operating items, by the balance's side.
        {8250, true, "finanskostnad", "8179"},
        {8500, false, "finansinntekt", "8079"},
        {9100, true, "annenDriftskostnad", "7700"},
        {9100, false, "annenDriftsinntekt", "3900"},
        {500, true, "annenDriftskostnad", "7700"},
    };
    for (const auto& t : tilfeller) {
        const auto g = grupperingFor(t.nr, t.debet);
        EXPECT_EQ(g.kategori, t.kategori) << t.nr;
        EXPECT_EQ(g.kode, t.kode) << t.nr;
    }
}

}  // namespace
