// Every account of a chart has its own place and nothing else has one, whether the chart's ids
// are looked up in a table or, lying too far apart, searched: ids from the file outside the
// chart (negative, beyond it, between its ids, at the ends of the 64-bit range) get none.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "domain/saldo/Kontoplasser.h"

using brakvo::saldo::Kontoplasser;

namespace {
constexpr std::int64_t kMinst = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kStorst = std::numeric_limits<std::int64_t>::max();
}  // namespace

TEST(Kontoplasser, EachAccountOfTheChartHasOnePlaceAndNoOtherIdHasAny) {
    std::vector<std::int64_t> tett;
    for (std::int64_t i = 1; i <= 60; ++i) tett.push_back(i * 2);
    const std::vector<std::vector<std::int64_t>> planer = {
        tett,                         // the ids of an ordinary chart
        {7, 3, 3, 11},                // out of order, one twice
        {1, 2, 4611686018427387904},  // one id far beyond the others
        {kMinst, -5, 0, kStorst},     // the ends of the range
        {},                           // no chart at all
    };
    const std::vector<std::int64_t> andre = {kMinst, -3, -1, 0, 1, 5, 121, 122, 4611686018427387903, kStorst};
    for (const auto& plan : planer) {
        const Kontoplasser p(plan);
        const std::set<std::int64_t> ider(plan.begin(), plan.end());
        ASSERT_EQ(p.antall(), ider.size());
        std::set<std::size_t> brukt;
        for (const std::int64_t id : ider) {
            const auto plass = p.plass(id);
            ASSERT_TRUE(plass) << id;
            EXPECT_LT(*plass, p.antall());
            EXPECT_EQ(p.kontoId(*plass), id);
            EXPECT_TRUE(brukt.insert(*plass).second) << id;
        }
        for (const std::int64_t id : andre) {
            if (ider.count(id)) continue;
            EXPECT_FALSE(p.plass(id)) << id;
        }
    }
}
