/*
 * Reads the arguments in one pass from left to right, gives up with a message at the first one it
 * cannot accept, and checks how the options combine only after the pass.
 */
#include "Startvalg.h"

#include <charconv>

namespace brakvo::host {

std::optional<Startvalg> lesStartvalg(const std::vector<std::string>& a, std::string& feil) {
    Startvalg v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == "--serve") {
            v.tjener = true;
        } else if (a[i] == "--port" && i + 1 < a.size()) {
            const std::string& t = a[++i];
            auto [slutt, ec] = std::from_chars(t.data(), t.data() + t.size(), v.port);
            // from_chars stops at the first character that is not a digit, so "80x" leaves slutt
            // short of the end and is refused, as are "0" and "65536".
            if (ec != std::errc() || slutt != t.data() + t.size() || v.port < 1 || v.port > 65535) {
                feil = "ugyldig port: " + t;
                return std::nullopt;
            }
        } else {
            feil = "ukjent argument: " + a[i] + " (bruk: brakvo [--serve [--port N]])";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order; the port is nonzero
    // only when one was given.
    if (v.port && !v.tjener) {
        feil = "--port gjelder bare sammen med --serve";
        return std::nullopt;
    }
    return v;
}

}  // namespace brakvo::host
