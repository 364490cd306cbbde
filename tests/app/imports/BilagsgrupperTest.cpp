// The vouchers of a ledger file by number and year: each found again at the place it was given,
// however many came after it and whatever numbers and years look alike, and ordered by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/imports/Bilagsgrupper.h"

using brakvo::imports::Bilagsgrupper;

namespace {

// Numbers alike in their text or shared between years, and enough others that the table grows
// several times between a voucher's first row and its last.
std::vector<std::pair<std::string, std::int64_t>> noekler() {
    std::vector<std::pair<std::string, std::int64_t>> ut = {{"1", 2025},  {"1", 2024},  {"10", 2025}, {"1-2025", 2025},
                                                            {"01", 2025}, {"1 ", 2025}, {"Æ1", 2025}};
    for (int i = 0; i < 5000; ++i) ut.emplace_back("B" + std::to_string(i * 7919 % 5000), 2020 + i % 3);
    std::sort(ut.begin(), ut.end());
    ut.erase(std::unique(ut.begin(), ut.end()), ut.end());
    std::reverse(ut.begin(), ut.end());  // not in the order they sort to
    return ut;
}

}  // namespace

TEST(Bilagsgrupper, EveryVoucherKeepsItsPlaceAndItsRowsAsTheTableGrows) {
    const auto alle = noekler();
    Bilagsgrupper g;
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(g.gruppeAv(alle[i].first, alle[i].second), i) << alle[i].first;
        g.tellRad(i);
    }
    // Every voucher again, in another order than the rows gave them and never the one asked last.
    for (std::size_t i = 0; i < alle.size(); i += 2) {
        const auto& [nummer, aar] = alle[alle.size() - 1 - i];
        const std::size_t plass = alle.size() - 1 - i;
        ASSERT_EQ(g.gruppeAv(nummer, aar), plass) << nummer << " " << aar;
        g.tellRad(plass);
        ASSERT_EQ(g.finn(nummer, aar), plass);
    }
    ASSERT_EQ(g.antall(), alle.size());
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_EQ(g.nummer(i), alle[i].first);
        EXPECT_EQ(g.aar(i), alle[i].second);
        EXPECT_EQ(g.antallRader(i), (alle.size() - 1 - i) % 2 == 0 ? 2 : 1) << alle[i].first;
    }
    EXPECT_EQ(g.finn("1", 2023), std::nullopt) << "a number known in other years only";
    EXPECT_EQ(g.finn("2", 2025), std::nullopt);
    EXPECT_EQ(g.finn("1-202", 2025), std::nullopt);
    EXPECT_EQ(Bilagsgrupper().finn("1", 2025), std::nullopt) << "an empty table";
}

TEST(Bilagsgrupper, PlacesOrderedByNumberThenYear) {
    const auto alle = noekler();
    Bilagsgrupper g;
    for (const auto& [nummer, aar] : alle) g.gruppeAv(nummer, aar);
    std::vector<std::pair<std::string, std::int64_t>> ordnet;
    for (std::uint32_t i : g.etterNummer()) ordnet.emplace_back(g.nummer(i), g.aar(i));
    auto forventet = alle;
    std::sort(forventet.begin(), forventet.end());
    EXPECT_EQ(ordnet, forventet);
}
