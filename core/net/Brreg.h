#pragma once
// Look-up of an organisation in the public entity register (Brønnøysund). The register's base
// address is a per-machine setting ("brakvo.brreg_url" in local storage, or BRAKVO_BRREG_URL in
// the environment, which wins), so tests point it at a loopback stand-in.
#include <string>
#include <string_view>

#include "grunn/BrakvoFeil.h"
#include "net/HttpKlient.h"
#include "net/Tjenesteadresser.h"

namespace brakvo::net {

inline constexpr const char* kBrregUrlNokkel = "brakvo.brreg_url";
inline constexpr const char* kBrregStandardUrl = "https://data.brreg.no";

inline constexpr const char* kBrregUtenKontakt =
    "Fikk ikke kontakt med Brønnøysundregisteret. Du kan fylle inn feltene selv, eller prøve igjen senere.";

// kode: "ugyldig", "ikke_funnet" or "nettverk".
class BrregFeil : public grunn::BrakvoFeil {
public:
    BrregFeil(const std::string& melding, const std::string& kode) : grunn::BrakvoFeil(melding, kode) {}
};

struct BrregEnhet {
    std::string organisasjonsnummer, navn, adresse, postnummer, poststed;
    std::string land = "Norge";
    bool mvaRegistrert = false;
    std::string organisasjonsform;
};

// The address from the environment, else from the settings, else the register's public one.
std::string brregBaseUrl(const Tjenesteadresser& adresser, const Innstilling& innstilling);

// Takes the number as typed (blanks and punctuation are dropped). Throws BrregFeil, also when the
// register cannot be reached at all (kBrregUtenKontakt).
BrregEnhet hentEnhetFraBrreg(std::string_view organisasjonsnummer, const std::string& baseUrl,
                             const HttpGrenser& grenser = {std::chrono::seconds(5), std::chrono::seconds(10),
                                                           1024 * 1024});

}  // namespace brakvo::net
