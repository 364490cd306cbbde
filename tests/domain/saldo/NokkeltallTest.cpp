#include <gtest/gtest.h>

#include "domain/saldo/Nokkeltall.h"

using brakvo::grunn::Desimal;
using brakvo::saldo::beregnNokkeltall;

namespace {

brakvo::data::Konto konto(std::int64_t id, std::int64_t nummer, const char* legacyIb = "0") {
    brakvo::data::Konto k;
    k.id = id;
    k.nummer = nummer;
    k.inngaaendeSaldo = Desimal::fraTekst(legacyIb);
    return k;
}

TEST(Nokkeltall, ClosingBalancesByRangeFromTheOpeningBalancesGiven) {
    const std::vector<brakvo::data::Konto> kontoer = {
        konto(1, 1920, "999"), konto(2, 1929),        konto(3, 1930, "50"),
        konto(4, 1500, "200"), konto(5, 3000, "-10"), konto(6, 3999),
        konto(7, 6300, "100"), konto(8, 7999),        konto(9, 8050),
    };
    const std::map<std::int64_t, Desimal> bevegelse = {
        {1, -2500}, {2, 100}, {3, 1000}, {4, 1250}, {5, -1000}, {6, -5}, {7, 40}, {8, 2}, {9, 7},
    };
    // The opening balances as the engine gives them; the legacy column plays no part here.
    const std::map<std::int64_t, Desimal> ib = {{1, 10000}, {4, 200}, {5, -10}, {7, 100}};
    const auto n = beregnNokkeltall(kontoer, bevegelse, ib);
    EXPECT_EQ(n.bankSaldo, Desimal(7600));  // 10 000 − 2 500 + 100; 1930 is no bank account here
    EXPECT_EQ(n.kundefordringer, Desimal(1450));
    EXPECT_EQ(n.omsetning, Desimal(1015));
    EXPECT_EQ(n.kostnaderYTD, Desimal(42));  // movements only, without 6300's opening 100
}

}  // namespace
