#include "platform/Tjenester.h"

namespace brakvo::host {

void leggTilAppTjeneste(Plattformtjenester& t, const AppIdentitet& id) {
    t.leggTil("plugin:app|name", [navn = id.navn](const Json&) { return Json(navn); });
    t.leggTil("plugin:app|identifier", [v = id.identifikator](const Json&) { return Json(v); });
    t.leggTil("plugin:app|version", [v = id.versjon](const Json&) { return Json(v); });
}

}  // namespace brakvo::host
