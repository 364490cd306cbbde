#pragma once
// A JSON number as a decimal: whole numbers exactly, fractions through their shortest round-trip
// text (0.1 stays 0.1).
#include <optional>

#include <nlohmann/json.hpp>

#include "grunn/Desimal.h"

namespace brakvo::grunn {

// nullopt when the value is not a JSON number.
std::optional<Desimal> desimalFraJsonTall(const nlohmann::json& j);

}  // namespace brakvo::grunn
