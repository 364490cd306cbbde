// Where the SAF-T file groups each account number, held against the tax authority's grouping list:
// a code of the list wherever it has one for that kind of account, else the class label and number.
#include <gtest/gtest.h>

#include "formats/saft/Grupperinger.h"
#include "formats/saft/Grupperingsliste.h"

using namespace brakvo;
using saft::grupperingFor;

namespace {

int klasseAv(int nr) { return nr / 1000; }

TEST(Grupperinger, EveryAccountTheListCoversIsGroupedUnderAPairOfTheList) {
    const test::Grupperingsliste liste = test::lesGrupperingsliste();
    ASSERT_GT(liste.size(), 250u);
    const auto dekket = [](int nr) {
        return (nr >= 1000 && nr <= 8199) || (nr >= 8300 && nr <= 8319) || (nr >= 8321 && nr <= 8324) ||
               (nr >= 8800 && nr <= 8999);
    };
    for (int nr = 0; nr <= 9999; ++nr) {
        const auto g = grupperingFor(nr, klasseAv(nr));
        if (dekket(nr))
            EXPECT_TRUE(liste.contains({g.kategori, g.kode})) << nr << " → " << g.kategori << ";" << g.kode;
        else
            EXPECT_EQ(g.kode, std::to_string(nr)) << nr << " → " << g.kategori;
    }
}

TEST(Grupperinger, TheTaxReturnsPlacesTheResultsAppropriationAndTheFallback) {
    struct Tilfelle {
        std::int64_t nr, klasse;
        const char* kategori;
        const char* kode;
    };
    const Tilfelle tilfeller[] = {
        // As the tax return reports them, our chart's own meanings included.
        {1230, 1, "balanseverdiForAnleggsmiddel", "1205"},
        {1920, 1, "balanseverdiForOmloepsmiddel", "1920"},
        {2060, 2, "egenkapital", "2050"},
        {2710, 2, "kortsiktigGjeld", "2740"},
        {3100, 3, "salgsinntekt", "3000"},
        {7140, 7, "annenDriftskostnad", "7165"},
        {8160, 8, "finanskostnad", "8179"},
        // Tax cost and the appropriation of the result.
        {8300, 8, "skattekostnad", "8300"},
        {8310, 8, "skattekostnad", "8300"},
        {8323, 8, "skattekostnad", "8323"},
        {8800, 8, "resultatDisponeringForSAF-T", "8800"},
        {8960, 8, "resultatDisponeringForSAF-T", "8800"},
        // No code in the list: the class label in small letters and the number.
        {8250, 8, "finans", "8250"},
        {8320, 8, "finans", "8320"},
        {8500, 8, "finans", "8500"},
        {9100, 9, "annet", "9100"},
        {500, 0, "annet", "500"},
        {12345, 1, "eiendeler", "12345"},
        {-1, 5, "lønnskostnad", "-1"},
    };
    for (const auto& t : tilfeller) {
        const auto g = grupperingFor(t.nr, t.klasse);
        EXPECT_EQ(g.kategori, t.kategori) << t.nr;
        EXPECT_EQ(g.kode, t.kode) << t.nr;
    }
}

}  // namespace
