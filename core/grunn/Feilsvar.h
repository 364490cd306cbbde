#pragma once
// The one error envelope of the bridge, for core and host commands alike:
// {"feil": <message>, "kode": <code or null>, …the error's context fields}.
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace brakvo::grunn {

nlohmann::json feilsvar(const std::string& melding, const std::optional<std::string>& kode,
                        const nlohmann::json& felt = nlohmann::json::object());

// The envelope of a thrown error: a BrakvoFeil with its code and fields, any other error with its
// text and no code.
nlohmann::json feilsvar(const std::exception& feil);

}  // namespace brakvo::grunn
