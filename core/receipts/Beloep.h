#pragma once
// Amounts in receipt text: the tokens a line holds, their values, and the receipt's total.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "grunn/Desimal.h"

namespace brakvo::receipts {

struct Beloepstoken {
    std::size_t start = 0;
    std::size_t slutt = 0;
    std::optional<grunn::Desimal> verdi;  // none when the token is no amount (see beloepVerdi)
};

// The amount tokens of one line of folded text, left to right. A token never reaches across a
// line break, and the digits of a date ("05.05.2025") are no amount.
std::vector<Beloepstoken> beloepstokens(std::string_view foldetLinje);

// A number with thousands groups and exactly two decimals ("1 234,50", "1.234,50", "12.50")
// beginning at `pos`: its end, or none.
std::optional<std::size_t> gruppertMedOre(std::string_view foldet, std::size_t pos);
// As gruppertMedOre, or whole kroner ending in ",-" or ".-" ("250,-", "1 250,-").
std::optional<std::size_t> medOreEllerStrek(std::string_view foldet, std::size_t pos);

// The token's value: currency words and signs and blanks removed, separators normalised; none
// unless it is a number from 0.01 to 10,000,000.
std::optional<grunn::Desimal> beloepVerdi(std::string_view token);

// The largest amount on a line with a total word, else the largest anywhere; none without any.
std::optional<grunn::Desimal> finnTotalbeloep(std::string_view foldetTekst);

}  // namespace brakvo::receipts
