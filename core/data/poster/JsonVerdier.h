#pragma once
// How values cross the bridge: decimals as their canonical text, bytes as base64. Readers accept
// what a page may reasonably send (a decimal as text or number, bytes as base64 or a byte array)
// and refuse anything else with a message that names the field.
#include <nlohmann/json.hpp>

#include <string_view>

#include "data/poster/Bytekonvertering.h"
#include "db/Db.h"
#include "grunn/Desimal.h"

namespace brakvo::data {

using Json = nlohmann::json;

inline Json desimalJson(const grunn::Desimal& d) { return d.tekst(); }
// An amount as the screens show it: the exact figure rounded to øre by the money rule.
inline Json oreJson(const grunn::Desimal& d) { return desimalJson(d.avrund(2)); }
grunn::Desimal desimalFraJson(const Json& j, std::string_view felt);

inline Json bytesJson(const db::Blob& b) { return uint8ToBase64(b); }
db::Blob bytesFraJson(const Json& j, std::string_view felt);

// 'Ugyldig verdi for "<felt>": ventet <what>.' — thrown as BrakvoFeil with kode "ugyldig_argument".
[[noreturn]] void ugyldigFelt(std::string_view felt, std::string_view ventet);

}  // namespace brakvo::data
