#pragma once
// The driving log's map look-ups with the local caches in front: a stored route answers without
// asking anyone, a new one is stored once found; stored addresses come before the service's
// suggestions. The owner's Google Maps key is read from the company row here, so it never has to
// pass through the page. The database is leased only around the reads and the write, never while
// a service is asked.
#include <string>
#include <string_view>
#include <vector>

#include "app/Kontekst.h"
#include "grunn/Desimal.h"

namespace brakvo::app {

// Kilometres from `fra` to `til` (trimmed; direction and letter case count). Throws KartFeil with
// the owner's message.
grunn::Desimal kjoreavstand(Kontekst& kontekst, std::string_view fra, std::string_view til);

// What the address field offers for the typed text; none under two characters.
std::vector<std::string> adresseforslag(Kontekst& kontekst, std::string_view tekst);

}  // namespace brakvo::app
