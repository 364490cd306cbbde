#pragma once
// The credit-note marker in an invoice's internal note: "Kreditnota", optional blanks, one dash
// (em dash, en dash or hyphen), optional blanks, "original:", optional blanks and the credited
// invoice's number. Case-sensitive and anchored at the start.
#include <cstdint>
#include <optional>
#include <string_view>

namespace brakvo::data {

// The credited invoice's number, or nullopt when the note carries no marker.
std::optional<std::int64_t> kreditnotaOriginal(std::string_view internNotat);

}  // namespace brakvo::data
