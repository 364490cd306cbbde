#pragma once
// The command line: "brakvo" (the window) or "brakvo --serve [--port N]" (no window; a browser
// opens the printed address).
#include <optional>
#include <string>
#include <vector>

namespace brakvo::host {

struct Startvalg {
    bool tjener = false;  // --serve
    int port = 0;         // 0: the system picks
};

// nullopt with the reason in `feil` for anything it does not know.
std::optional<Startvalg> lesStartvalg(const std::vector<std::string>& argumenter, std::string& feil);

}  // namespace brakvo::host
