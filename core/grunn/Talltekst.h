#pragma once
// Number texts read from files and receipts become plain decimal texts (point as the decimal
// separator, no grouping). A separator counts as decimal only where the rule says so; otherwise
// it is read as digit grouping.
#include <string>
#include <string_view>

namespace brakvo::grunn {

// With both "." and ",", the one that comes last is the decimal separator and the other is
// dropped; a lone separator followed by exactly two digits is decimal; any other separators group
// thousands and are dropped. The page's normaliserTallTekst follows the same rule.
std::string normaliserTallTekst(std::string_view tekst);

}  // namespace brakvo::grunn
