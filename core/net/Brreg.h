#pragma once
// Look-up of an organisation in the public entity register (Brønnøysund). The register's base
// address is a per-machine setting ("brakvo.brreg_url" in local storage, or BRAKVO_BRREG_URL in
// the environment, which wins), so tests point it at a loopback stand-in.
#include <string>
#include <string_view>

#include "grunn/BrakvoFeil.h"
#include "net/HttpKlient.h"

namespace brakvo::net {

inline constexpr const char* kBrregUrlNokkel = "brakvo.brreg_url";
inline constexpr const char* kBrregStandardUrl = "https://data.brreg.no";

// kode: "ugyldig", "ikke_funnet" or "nettverk".
class BrregFeil : public BrakvoFeil {
public:
    BrregFeil(const std::string& melding, const std::string& kode) : BrakvoFeil(melding, kode) {}
};

struct BrregEnhet {
    std::string organisasjonsnummer, navn, adresse, postnummer, poststed;
    std::string land = "Norge";
    bool mvaRegistrert = false;
    std::string organisasjonsform;
};

// The base address from the settings, else the register's public one.
std::string brregBaseUrl();

// Takes the number as typed (blanks and punctuation are dropped). Throws BrregFeil, or the
// NettverkFeil of the HTTP client when the register cannot be reached at all.
BrregEnhet hentEnhetFraBrreg(std::string_view organisasjonsnummer, const std::string& baseUrl = brregBaseUrl(),
                             const HttpGrenser& grenser = {std::chrono::seconds(5), std::chrono::seconds(10),
                                                           1024 * 1024});

}  // namespace brakvo::net
