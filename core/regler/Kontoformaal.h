#pragma once
// What an account may be picked for in the periodic-posting editors and the material-cost import.
// Each purpose is a range of head accounts, so a sub-account is offered wherever its head is.
#include <array>
#include <cstdint>
#include <string_view>

#include "regler/Kontoklasser.h"
#include "regler/Kontonumre.h"

namespace brakvo::regler {

struct Kontoformaal {
    std::string_view navn;
    std::int64_t fra;
    std::int64_t til;
    // The group an account is offered in (lower first; by number within a group).
    int (*gruppe)(std::int64_t nummer);
};

// How a fixed cost is paid: the private deposit account first (a sole proprietor without a company
// card pays from private money), then the bank accounts, the supplier account, private
// withdrawals, and the rest.
constexpr int betalingsgruppe(std::int64_t nummer) {
    const std::int64_t h = hovedkonto(nummer);
    if (h == PRIVATINNSKUDD) return 0;
    if (iKontoomraade(h, STANDARD_BANKKONTO, SISTE_BANKKONTO)) return 1;
    if (h == LEVERANDORGJELD) return 2;
    if (h == PRIVATUTTAK) return 3;
    return 4;
}
constexpr int etterNummer(std::int64_t) { return 0; }

inline constexpr std::array<Kontoformaal, 5> KONTOFORMAAL{{
    {"kostnad", FORSTE_KOSTNADSKONTO, SISTE_KOSTNADSKONTO, etterNummer},
    {"eiendel", 1200, 1499, etterNummer},        // the asset itself
    {"avskrivning", 6000, 6099, etterNummer},    // an asset's depreciation
    {"periodisering", 1700, 1799, etterNummer},  // an accrual's prepaid or accrued balance
    {"betaling", 0, FORSTE_RESULTATKONTO - 1, betalingsgruppe},
}};

}  // namespace brakvo::regler
