#pragma once
// The outside services' addresses as the environment gives them (read once, by the host, where it
// builds the context). Each one set wins over the per-machine setting of the same service, so
// tests and end-to-end runs point the services at loopback stand-ins.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::net {

struct Tjenesteadresser {
    std::optional<std::string> brregUrl;         // BRAKVO_BRREG_URL
    std::optional<std::string> leverandorUrl;    // BRAKVO_LEVERANDOR_URL
    std::optional<std::string> leverandorToken;  // BRAKVO_LEVERANDOR_TOKEN
    std::optional<std::string> googleMapsUrl;    // BRAKVO_GOOGLE_MAPS_URL
    std::optional<std::string> oppdateringUrl;   // BRAKVO_OPPDATERING_URL: the update manifest
    std::optional<std::string> norgesBankUrl;    // BRAKVO_NORGES_BANK_URL
};

// A per-machine setting by key (the local store), nullopt when not set.
using Innstilling = std::function<std::optional<std::string>(std::string_view nokkel)>;

}  // namespace brakvo::net
