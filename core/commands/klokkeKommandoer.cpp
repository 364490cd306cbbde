// The core's clock for the page: the screens take "today" from here, never from the browser, so
// a set clock (tests, BRAKVO_NOW) holds for every date a form starts with.
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

void klokke(Register& r) {
    r.leggTil("klokke.iDag", "tekst", [](Okt& o, const Argumenter&) { return Json(o.klokke().iDag().tekst()); });
}

}  // namespace brakvo::commands
