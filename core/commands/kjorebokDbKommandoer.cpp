// The driving log's trip commands.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/KjorebokDb.h"

namespace brakvo::kommandoer {
namespace {

using data::KjorebokDb;

KjorebokDb turer() { return KjorebokDb(data::getDb()); }

const bool registrert = [] {
    registrer("kjorebokDb.alle", [](const Argumenter&) -> Json { return turer().alle(); });
    registrer("kjorebokDb.iAar", [](const Argumenter& a) -> Json { return turer().iAar(a.heltall("aar")); });
    registrer("kjorebokDb.finn", [](const Argumenter& a) { return somValgfri(turer().finn(a.heltall("id"))); });
    registrer("kjorebokDb.ikkeBokfort", [](const Argumenter&) -> Json { return turer().ikkeBokfort(); });
    registrer("kjorebokDb.opprett",
              [](const Argumenter& a) -> Json { return turer().opprett(post<data::Kjorebok>(a, "tur")); });
    registrer("kjorebokDb.oppdater", [](const Argumenter& a) -> Json {
        turer().oppdater(post<data::Kjorebok>(a, "tur"));
        return nullptr;
    });
    registrer("kjorebokDb.slett", [](const Argumenter& a) -> Json {
        turer().slett(a.heltall("id"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
