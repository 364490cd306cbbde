#pragma once
// The vendor's backend (invoice e-mail relay, map proxy, receipt relay from a phone). Its base
// address and access token are per-machine settings, never built in: the local-storage keys
// "brakvo.leverandor_url" and "brakvo.leverandor_token", or the addresses from the environment
// (which win; tests point them at a stand-in).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/HttpKlient.h"
#include "net/Tjenesteadresser.h"

namespace brakvo::net {

inline constexpr const char* kLeverandorUrlNokkel = "brakvo.leverandor_url";
inline constexpr const char* kLeverandorTokenNokkel = "brakvo.leverandor_token";

struct LeverandorKonfig {
    std::string baseUrl;
    std::string token;
};

// nullopt when either part is missing.
std::optional<LeverandorKonfig> leverandorKonfig(const Tjenesteadresser& adresser, const Innstilling& innstilling);

class LeverandorTjeneste {
public:
    // Refuses a base address that is not HTTPS (or a loopback stand-in).
    explicit LeverandorTjeneste(LeverandorKonfig konfig, HttpGrenser grenser = {});
    // From the settings; refuses with kode "ikke_konfigurert" when they are missing.
    static LeverandorTjeneste fraInnstillinger(const Tjenesteadresser& adresser, const Innstilling& innstilling);

    // POST of a JSON object with the token added as "token"; the reply's JSON (null when empty).
    nlohmann::json post(std::string_view sti, nlohmann::json kropp) const;
    // GET with the token as the query parameter "token"; the reply's bytes.
    std::string hent(std::string_view sti) const;
    // The same requests with the reply as it came, any status, for callers with messages of their
    // own.
    HttpSvar postSvar(std::string_view sti, nlohmann::json kropp) const;
    HttpSvar hentSvar(std::string_view sti) const;

private:
    HttpSvar sjekket(HttpSvar svar) const;

    LeverandorKonfig konfig_;
    HttpGrenser grenser_;
};

// The error a failed reply stands for: the JSON body's "feil", else its "melding", else
// "HTTP <status>".
std::string leverandorFeiltekst(const HttpSvar& svar);

}  // namespace brakvo::net
