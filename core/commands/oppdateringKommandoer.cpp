// The update download's progress, which the update dialog polls while the host's updater
// service downloads (the check and the install are that service's commands).
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

void oppdatering(Register& r) {
    r.leggTil("oppdatering.fremdrift", "{aktiv: flagg, mottatt: heltall, totalt: heltall?}",
              [](Okt& o, const Argumenter&) { return o.kontekst().oppdaterer().fremdrift(); });
}

}  // namespace brakvo::commands
