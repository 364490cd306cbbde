#pragma once
// The bridge's request handling, free of any server: the checks every request passes (Host, Origin,
// invoke key, size), "POST /ipc" with {"cmd", "args"}, and the embedded assets for everything else.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/Kommandoruter.h"
#include "assets/Ressurstabell.h"

namespace brakvo::host {

inline constexpr std::size_t kMaksForesporsel = 64 * 1024 * 1024;  // largest /ipc body (attachments travel as base64)
// Deepest nesting of arrays and objects a request may have; deeper is refused before it is parsed.
inline constexpr int kMaksNesting = 64;

struct Foresporsel {
    std::string metode;
    std::string sti;  // without query or fragment
    std::optional<std::string> host;
    std::optional<std::string> origin;
    std::optional<std::string> nokkel;  // X-Brakvo-Key
    std::string kropp;
    bool godtarBrotli = false;  // Accept-Encoding names br
};

struct BroSvar {
    int status = 200;
    std::string innholdstype;
    std::string kropp;
    std::vector<std::pair<std::string, std::string>> hoder;
};

// A refusal in the bridge's error shape: {"feil": melding, "kode": kode}.
BroSvar avvist(int status, const std::string& melding, const char* kode);

// Only the app's own scripts run; nothing is framed or posted elsewhere.
inline constexpr const char* kInnholdspolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self' blob:; "
    "style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; font-src 'self' data:; "
    "connect-src 'self'; object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'";

class Bro {
public:
    using Utforer = std::function<Utfall(std::string_view kommando, const nlohmann::json& args)>;

    Bro(int port, std::string nokkel, const Ressurstabell& ressurser, Utforer utforer);

    BroSvar behandle(const Foresporsel& f) const;
    std::string opprinnelse() const { return opprinnelse_; }  // "http://127.0.0.1:<port>"

private:
    BroSvar ipc(const Foresporsel& f) const;
    BroSvar ressurs(const Foresporsel& f) const;

    std::string vert_;
    std::string opprinnelse_;
    std::string nokkel_;
    const Ressurstabell& ressurser_;
    Utforer utforer_;
};

}  // namespace brakvo::host
