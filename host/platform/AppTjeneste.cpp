/*
 * Registers three commands that answer with fields of id, each captured by value so that no
 * handler keeps a reference to id.
 */
#include "platform/Tjenester.h"

namespace brakvo::host {

void leggTilAppTjeneste(Plattformtjenester& t, const AppIdentitet& id) {
    t.leggTil("plugin:app|name", "tekst", [navn = id.navn](const Json&) { return Json(navn); });
    t.leggTil("plugin:app|identifier", "tekst", [v = id.identifikator](const Json&) { return Json(v); });
    t.leggTil("plugin:app|version", "tekst", [v = id.versjon](const Json&) { return Json(v); });
}

}  // namespace brakvo::host
