// The page reaches the per-machine store through these commands (its own localStorage changes
// origin with the port each run).
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

void lokalLagring(Register& r) {
    r.leggTil("lokalLagring.hent", "tekst?",
              [](Okt& o, const Argumenter& a) { return somValgfri(o.kontekst().lager().hent(a.tekst("nokkel"))); });
    r.leggTil("lokalLagring.sett", "ingen", [](Okt& o, const Argumenter& a) {
        o.kontekst().lager().sett(a.tekst("nokkel"), a.tekst("verdi"));
        return Json(nullptr);
    });
    r.leggTil("lokalLagring.fjern", "ingen", [](Okt& o, const Argumenter& a) {
        o.kontekst().lager().fjern(a.tekst("nokkel"));
        return Json(nullptr);
    });
}

}  // namespace brakvo::commands
