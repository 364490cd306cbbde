#pragma once
// Holds a command's reply to the shape its registration declares, as the build's command manifest
// gives it, so a key renamed, dropped or added in a reply fails the test that ran the command.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brakvo::test {

// Where `verdi` departs from the shape `form` (a manifest tree), one line per departure, each
// naming its place in the reply ("$.linjer[2].beloep"); empty when it fits.
std::vector<std::string> svaravvik(const nlohmann::json& form, const nlohmann::json& verdi);

// Where a reply of `kommando` departs from the shape the manifest gives for it; empty when the
// command declares none.
std::vector<std::string> svaravvikFor(const std::string& kommando, const nlohmann::json& verdi);

}  // namespace brakvo::test
