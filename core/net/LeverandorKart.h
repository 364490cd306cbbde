#pragma once
// The vendor's map proxy, for owners without a Google Maps key of their own.
#include <string>
#include <string_view>
#include <vector>

#include "grunn/Desimal.h"
#include "net/LeverandorTjeneste.h"

namespace brakvo::net {

// The proxy's suggestions; a reply that is not a success, or holds no list, gives none. Throws
// NettverkFeil when the proxy cannot be reached.
std::vector<std::string> leverandorAdresseforslag(const LeverandorTjeneste& tjeneste, std::string_view input);

// The proxy's kilometres. Throws KartFeil with the reply's "feil", else "Serverfeil (HTTP <status>)",
// or "Uventet svar fra server." when a success carries no number; NettverkFeil when unreachable.
grunn::Desimal leverandorAvstandKm(const LeverandorTjeneste& tjeneste, std::string_view fra, std::string_view til);

}  // namespace brakvo::net
