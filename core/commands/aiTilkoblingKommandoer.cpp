// The connector panel's status level: the page passes what the host's connector commands
// answered (the heartbeat's time, or null; whether the assistant is configured) and gets the
// level by the core's clock.
#include "commands/Kommandoregister.h"
#include "regler/AiTilkobling.h"

namespace brakvo::kommandoer {
namespace {

const Registrering niva("aiTilkobling.niva", [](const Json& args) {
    Argumenter a(args, "aiTilkobling.niva");
    const auto tid = a.valgfriTekst("hjerteslagTid");
    const bool konfigurert = a.flagg("konfigurert");
    return Json(std::string(regler::tilkoblingsnivaNavn(regler::tilkoblingsniva(tid, konfigurert, klokke::naa()))));
});

}  // namespace
}  // namespace brakvo::kommandoer
