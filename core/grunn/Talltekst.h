#pragma once
// Number texts from files: the plain signed decimal of structured files, and the owner-typed form
// that spreadsheets and shop exports write ("1 234,50", "1.234,50").
#include <optional>
#include <string>
#include <string_view>

#include "grunn/Desimal.h"

namespace brakvo::grunn {

// An optional sign, digits, and at most one decimal separator ("," or ".") followed by digits:
// "-1250,50", "0.125", "+3". Grouping, blanks, exponents and anything else give nothing, so a
// figure is never read into a text that is not one.
std::optional<Desimal> lesFortegnsdesimal(std::string_view tekst);

// The owner's form (blanks already removed) as a plain decimal text: a short tail or a leading zero
// makes the separator decimal ("12,5", "0,125"), groups of three are grouping ("1.234", "1.234,50").
// Nothing when the text is no amount ("1250.50.3", "kr300").
std::optional<std::string> normaliserInputTall(std::string_view tekst);

// With both "." and ",", the one that comes last is the decimal separator and the other is
// dropped; a lone separator followed by exactly two digits is decimal; any other separators group
// thousands and are dropped (receipt texts). The page's normaliserTallTekst follows the same rule.
std::string normaliserTallTekst(std::string_view tekst);

}  // namespace brakvo::grunn
