#pragma once
// Driving distances and address suggestions from Google Maps Platform's web services, asked with
// the owner's own key. The key travels only as a query parameter of the request: no error text
// carries it, also where Google's own error message would repeat it.
#include <string>
#include <string_view>
#include <vector>

#include "grunn/BrakvoFeil.h"
#include "grunn/Desimal.h"
#include "net/HttpKlient.h"

namespace brakvo::net {

inline constexpr const char* kGoogleMapsStandardUrl = "https://maps.googleapis.com";

inline constexpr const char* kIngenGoogleNokkel = "Ingen Google Maps-nøkkel konfigurert";
// Neither a key of the owner's own nor the maker's map service on this machine: what the settings
// promise (no key needed) does not hold here, and the owner is told what to do instead.
inline constexpr const char* kIngenKarttjeneste =
    "Brakvos karttjeneste er ikke satt opp på denne maskinen. Legg inn en egen Google Maps-nøkkel under "
    "Innstillinger → Profil & Bank, eller skriv inn km selv.";

// Every failure of the two look-ups, with the texts the owner sees.
class KartFeil : public grunn::BrakvoFeil {
public:
    explicit KartFeil(const std::string& melding) : grunn::BrakvoFeil(melding, "kart") {}
};

inline HttpGrenser kartGrenser() { return {std::chrono::seconds(5), std::chrono::seconds(10), 1024 * 1024}; }

struct GoogleMaps {
    std::string baseUrl = kGoogleMapsStandardUrl;
    HttpGrenser grenser = kartGrenser();

    // The driving distance in kilometres to one decimal (halves away from zero).
    grunn::Desimal avstandKm(std::string_view fra, std::string_view til, std::string_view nokkel) const;
    // Google's suggestions in its order; none, without asking, for under three bytes of text.
    std::vector<std::string> autocomplete(std::string_view input, std::string_view nokkel) const;
};

}  // namespace brakvo::net
