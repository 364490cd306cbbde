#pragma once
// The vendor's name: the first line with a company form, else the first line that looks like a
// name, cleaned of what usually follows it (address, organisation number).
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::receipts {

std::optional<std::string> finnLeverandor(std::string_view tekst);

// The key of a learned vendor: the name in lower case with only letters and digits 0-9, at most
// 30 characters ("REMA-1000 A/S" → "rema1000as").
std::string leverandorNokkel(std::string_view navn);

}  // namespace brakvo::receipts
