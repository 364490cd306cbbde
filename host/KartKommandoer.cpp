#include "EgneKommandoer.h"
#include "app/KjorebokKart.h"
#include "commands/Argumenter.h"

namespace brakvo::host {

using commands::Argumenter;

// The driving log's map look-ups. They run as tasks: a look-up waits on a service outside.
OrdnetJson mapsDistanceKm(app::Kontekst& kontekst, const Json& args) {
    Argumenter a(args, "maps_distance_km");
    return app::kjoreavstand(kontekst, a.tekst("fra"), a.tekst("til")).tekst();
}

OrdnetJson mapsAutocomplete(app::Kontekst& kontekst, const Json& args) {
    Argumenter a(args, "maps_autocomplete");
    return app::adresseforslag(kontekst, a.tekst("input"));
}

}  // namespace brakvo::host
