#pragma once
// The program's own chart of accounts: 55 accounts of the Norwegian standard chart chosen for a
// sole proprietorship, 24 of them active from the start.
#include <cstdint>
#include <span>
#include <string_view>

namespace brakvo::data {

struct StandardKonto {
    std::int64_t nummer;
    std::string_view navn;
    std::int64_t klasse;   // 1 to 8
    std::int64_t mvaKode;  // 0 = none
    bool standardAktiv;    // active when first created, and after the reset of account activation
};

std::span<const StandardKonto> NORSK_STANDARD_KONTOPLAN();

// Accounts outside the chart that a trade's VAT set-up creates when they are missing.
std::span<const StandardKonto> BRANSJEKONTOER();

}  // namespace brakvo::data
