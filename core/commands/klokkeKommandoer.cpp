// The core's clock for the page: the screens take "today" from here, never from the browser, so
// a set clock (tests, BRAKVO_NOW) holds for every date a form starts with.
#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"

namespace brakvo::kommandoer {
namespace {

const Registrering iDag("klokke.iDag", [](const Json&) { return Json(klokke::iDag().tekst()); });

}  // namespace
}  // namespace brakvo::kommandoer
