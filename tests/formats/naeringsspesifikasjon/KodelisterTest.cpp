// The written table of where each account is reported, the rule types and the namespaces, held
// against the tax authority's code lists and schemas of every supported year.
#include <gtest/gtest.h>

#include "formats/naeringsspesifikasjon/Kodelister.h"
#include "formats/naeringsspesifikasjon/Kodeliste.h"

using namespace brakvo;
using namespace brakvo::naeringsspesifikasjon;

namespace {

// Holds the program's own table of account placements, rule types and namespaces against the
// authority's lists and schemas stored with the tests. The placement test goes through both
// supported years and looks up each account number in the sub-list that plasseringFor names. Other
// tests pin the accounts whose meaning differs from the code with the same number, and the edges
// where nothing is placed.
constexpr int kAar[] = {2025, 2026};

TEST(Kodelister, EveryAccountFrom1000To8199IsReportedUnderACodeOfItsListForASoleProprietorship) {
    for (int aar : kAar) {
        const test::Kodeliste liste = test::lesResultatOgBalanse(aar);
        // Takes each number in the range and not just accounts in use, so an account added later
        // within it also has a valid code.
        for (int nr = 1000; nr <= 8199; ++nr) {
            const auto p = plasseringFor(nr);
            ASSERT_TRUE(p) << nr;
            const auto& koder = liste.at(std::string(listenavn(p->liste)));
            const auto kode = koder.find(std::string(p->kode));
            // ASSERT, because kode is dereferenced on the next line.
            ASSERT_NE(kode, koder.end()) << aar << " konto " << nr << " → " << p->kode << " i " << listenavn(p->liste);
            EXPECT_TRUE(kode->second.enkeltpersonforetak) << aar << " " << p->kode;
        }
    }
}

TEST(Kodelister, AnAccountWhoseNumberIsACodeOfTheListKeepsIt) {
    // Only the four-digit codes a sole proprietorship may use; the rest are other business types'.
    const test::Kodeliste liste = test::lesResultatOgBalanse(2026);
    for (const auto& kl : KONTOOMRAADER()) {
        const auto& koder = liste.at(std::string(listenavn(kl.liste)));
        for (const auto& [kode, egenskaper] : koder) {
            // Four characters without a point leaves plain account numbers. stoi stops at a point,
            // so a code containing one would be read as a shorter number.
            if (!egenskaper.enkeltpersonforetak || kode.size() != 4 || kode.find('.') != std::string::npos) continue;
            const int nr = std::stoi(kode);
            // Our chart's 3100 is sales at 15 % VAT (code 3000), its 8160 bank fees (code 8179).
            if (nr < kl.fra || nr > kl.til || nr == 3100 || nr == 8160) continue;
            EXPECT_EQ(plasseringFor(nr)->kode, kode) << listenavn(kl.liste);
        }
    }
}

TEST(Kodelister, OurChartsOwnMeaningsGoToTheCodesOfThatMeaning) {
    // 3100 and 3150 are reported with ordinary sales under 3000, while 3200 already has its own
    // code, so the shift ends between 3150 and 3200.
    EXPECT_EQ(plasseringFor(3100)->kode, "3000");
    EXPECT_EQ(plasseringFor(3150)->kode, "3000");
    EXPECT_EQ(plasseringFor(3200)->kode, "3200");
    EXPECT_EQ(plasseringFor(8160)->kode, "8179");
    EXPECT_EQ(plasseringFor(1230)->kode, "1205");
    EXPECT_EQ(plasseringFor(2060)->liste, Liste::Egenkapital);
    EXPECT_EQ(plasseringFor(2710)->kode, "2740");
    EXPECT_EQ(plasseringFor(2710)->liste, Liste::KortsiktigGjeld);
}

TEST(Kodelister, OutsideTheTableNothingIsPlaced) {
    // 999 and 8200 are the nearest numbers on either side of the range 1000 to 8199.
    for (int nr : {0, 999, 8200, 8300, 8800, 8960, 9999}) EXPECT_FALSE(plasseringFor(nr)) << nr;
    // The table's rows follow each other without gaps or overlaps.
    const auto t = KONTOOMRAADER();
    // Each row starts one past the end of the row before, so no number falls in two rows or
    // between them.
    for (std::size_t i = 1; i < t.size(); ++i) EXPECT_EQ(t[i].fra, t[i - 1].til + 1) << t[i].fra;
}

TEST(Kodelister, TheRuleTypesAreThoseOfTheYearsList) {
    for (int aar : kAar) {
        const std::set<std::string> liste = test::lesRegeltyper(aar);
        std::set<std::string> vaare;
        for (auto r : REGELTYPER_FOR_AARSREGNSKAP()) vaare.emplace(r);
        // Whole sets are compared, so a type missing from the program and one the year's list does
        // not have both fail.
        EXPECT_EQ(vaare, liste) << aar;
    }
    EXPECT_FALSE(erRegeltypeForAarsregnskap("regnskapslovensSpesialregelForBegrensetRegnskapsplikt"));
}

TEST(Kodelister, EachYearHasTheNamespaceOfItsSchemaAndOtherYearsNone) {
    for (int aar : kAar) {
        const std::string skjema = test::lesFil(test::skjemaFor(aar));
        ASSERT_TRUE(navneromForAar(aar));
        // The expected namespace is read from the schema file itself, so replacing a schema with
        // one for another version shows up here.
        EXPECT_NE(skjema.find("targetNamespace=\"" + *navneromForAar(aar) + "\""), std::string::npos) << aar;
    }
    // The years right beside the supported ones, which must not fall back to the nearest schema.
    EXPECT_FALSE(navneromForAar(2024));
    EXPECT_FALSE(navneromForAar(2027));
    EXPECT_EQ(ustottetInntektsaar(2024),
              "Næringsspesifikasjon kan lages for inntektsårene 2025 (v6) og 2026 (v7), ikke for 2024.");
}

}  // namespace
