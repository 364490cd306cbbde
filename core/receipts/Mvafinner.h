#pragma once
// The VAT of a receipt in kroner: its amount and, where it can be told, its rate.
#include <optional>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::receipts {

struct Mva {
    grunn::Desimal beloep;
    std::optional<int> prosent;
};

// Four forms in a fixed order, the first occurrence of each examined. A VAT amount that is not
// below a known total is no VAT amount (it is the total or the basis read off the same line).
std::optional<Mva> finnMva(std::string_view foldetTekst, const std::optional<grunn::Desimal>& total);

}  // namespace brakvo::receipts
