/*
 * Turns a JSON number into a Desimal, with fractions going through fraDouble; a string of digits
 * gives nullopt.
 */
#include "grunn/JsonTall.h"

#include <string>

namespace brakvo::grunn {

std::optional<Desimal> desimalFraJsonTall(const nlohmann::json& j) {
    if (j.is_number_integer()) return Desimal(j.get<std::int64_t>());
    if (j.is_number_unsigned()) return Desimal::fraTekst(std::to_string(j.get<std::uint64_t>()));
    if (j.is_number_float()) return Desimal::fraDouble(j.get<double>());
    return std::nullopt;
}

}  // namespace brakvo::grunn
