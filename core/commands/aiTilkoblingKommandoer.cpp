// The connector panel's status level: the page passes what the host's connector commands
// answered (the heartbeat's time, or null; whether the assistant is configured) and gets the
// level by the core's clock.
#include "commands/Kommandoregister.h"
#include "regler/AiTilkobling.h"

namespace brakvo::commands {

void aiTilkobling(Register& r) {
    r.leggTil("aiTilkobling.niva", "tekst", [](Okt& o, const Argumenter& a) {
        const auto tid = a.valgfriTekst("hjerteslagTid");
        const bool konfigurert = a.flagg("konfigurert");
        return Json(
            std::string(regler::tilkoblingsnivaNavn(regler::tilkoblingsniva(tid, konfigurert, o.klokke().naa()))));
    });
}

}  // namespace brakvo::commands
