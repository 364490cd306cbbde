#include <nlohmann/json.hpp>

#include "commands/Kommandoregister.h"
#include "grunn/LokalLagring.h"

namespace brakvo::kommandoer {
using Json = nlohmann::json;
using data::LokalLagring;

// The page reaches the same store through these commands (its own localStorage changes origin
// with the port each run).
namespace {

Registrering hent("lokalLagring.hent", [](const Json& a) {
    Argumenter arg(a, "lokalLagring.hent");
    auto v = LokalLagring::standard().hent(arg.tekst("nokkel"));
    return v ? Json(*v) : Json(nullptr);
});
Registrering sett("lokalLagring.sett", [](const Json& a) {
    Argumenter arg(a, "lokalLagring.sett");
    LokalLagring::standard().sett(arg.tekst("nokkel"), arg.tekst("verdi"));
    return Json(nullptr);
});
Registrering fjern("lokalLagring.fjern", [](const Json& a) {
    Argumenter arg(a, "lokalLagring.fjern");
    LokalLagring::standard().fjern(arg.tekst("nokkel"));
    return Json(nullptr);
});
}  // namespace

}  // namespace brakvo::kommandoer
