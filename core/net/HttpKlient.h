#pragma once
// The one HTTP client of the core, for every outside service: HTTPS only (plain http only to
// 127.0.0.1, where tests put their stand-ins), connect and total timeouts, a cap on the reply's
// size, and no redirects followed. No address, header or body ever goes into an error text: they
// may carry an access token.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grunn/BrakvoFeil.h"

namespace brakvo::net {

struct HttpForesporsel {
    std::string metode = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> hoder;
    std::string kropp;
    // Called as the reply arrives: bytes so far and the announced length, when there is one.
    std::function<void(std::size_t mottatt, std::optional<std::size_t> totalt)> fremdrift = {};
};

struct HttpSvar {
    long status = 0;
    std::string kropp;
    std::string innholdstype;
};

struct HttpGrenser {
    std::chrono::milliseconds tilkobling{10'000};
    std::chrono::milliseconds total{30'000};
    std::size_t maksSvar = 32 * 1024 * 1024;
};

// kode "nettverk": the service could not be reached or answered outside the limits.
class NettverkFeil : public grunn::BrakvoFeil {
public:
    explicit NettverkFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "nettverk") {}
};

// https://…, or http://127.0.0.1[:port]/….
bool tillattAdresse(std::string_view url);

// Any status is returned as it came, apart from a redirect (3xx), which is refused.
HttpSvar utforHttp(const HttpForesporsel& foresporsel, const HttpGrenser& grenser = {});

// Percent-encodes a query value.
std::string urlKodet(std::string_view verdi);

}  // namespace brakvo::net
