#pragma once
// Address suggestions and driving distances for the driving log: from Google Maps with the
// owner's own key, otherwise through the vendor's map proxy.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grunn/Desimal.h"
#include "net/GoogleMaps.h"
#include "net/LeverandorTjeneste.h"

namespace brakvo::kjorebok {

struct Kartkilde {
    std::string egenNokkel;  // the company's Google Maps key, "" when none
    net::GoogleMaps google;
    std::optional<net::LeverandorKonfig> leverandor;  // nullopt when the proxy is not set up
};

// Never fails: fewer than three characters, or any failure of the service, gives none.
std::vector<std::string> hentAdresseforslag(std::string_view tekst, const Kartkilde& kilde);

// The kilometres between the trimmed addresses. Throws KartFeil with the owner's message (also
// net::kIngenKarttjeneste when there is neither a key nor a proxy), NettverkFeil when the proxy
// is unreachable.
grunn::Desimal beregnKjoreavstand(std::string_view fra, std::string_view til, const Kartkilde& kilde);

// What the address field offers: the stored addresses first, then the service's; trimmed, none
// empty, none equal to what was typed and no repeats (both ignoring case; the first spelling
// wins), at most six.
std::vector<std::string> flettAdresseforslag(std::string_view skrevet, const std::vector<std::string>& lagrede,
                                             const std::vector<std::string>& eksterne);

// Characters (code points) in the trimmed text, the measure of the field's thresholds.
std::size_t antallTegn(std::string_view tekst);

}  // namespace brakvo::kjorebok
