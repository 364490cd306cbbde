#pragma once
// The one way the core parses JSON that comes from outside its own code: the bridge, the
// per-machine store, an archive, a service's reply, another program's row. A value nested past
// the limit is refused before it is built, so nothing later copies or prints it recursively.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brakvo::grunn {

inline constexpr std::size_t kMaksJsonDybde = 64;

// True when the text opens more than `maksDybde` arrays or objects inside each other (brackets
// inside strings do not count). Linear in the text, no recursion.
bool jsonForDyp(std::string_view tekst, std::size_t maksDybde = kMaksJsonDybde);

// The parsed value, or nullopt when the text is not JSON or is nested too deep.
std::optional<nlohmann::json> lesJson(std::string_view tekst, std::size_t maksDybde = kMaksJsonDybde);
std::optional<nlohmann::ordered_json> lesOrdnetJson(std::string_view tekst, std::size_t maksDybde = kMaksJsonDybde);

// Where a text that is no JSON goes wrong, for the owner to find it: "linje 3, tegn 14" (both
// counted from 1, a tab or a multi-byte letter as one); nullopt for JSON or for a text nested too
// deep, which has no one place.
std::optional<std::string> jsonFeilsted(std::string_view tekst);

}  // namespace brakvo::grunn
