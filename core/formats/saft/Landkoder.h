#pragma once
// A country as the owner writes it on a customer ("Sverige", "Tyskland", "Germany", "SE") to its
// ISO 3166-1 alpha-2 code, as SAF-T addresses carry it.
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::saft {

// The code of a country in the table (Norwegian or English name, or the code itself, any case);
// none for a name the table does not hold.
std::optional<std::string> landkode(std::string_view land);

}  // namespace brakvo::saft
