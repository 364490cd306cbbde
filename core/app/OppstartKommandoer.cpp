// The start-up commands the page calls: the sequence itself, the settings reload, and what the
// background jobs have found so far.
#include "app/Bakgrunnsjobber.h"
#include "app/Oppstart.h"
#include "commands/Kommandoregister.h"
#include "data/Database.h"

namespace brakvo::app {
namespace {

using kommandoer::Argumenter;
using kommandoer::Registrering;

// Destroyed at exit before the database handle (a constant-initialised static), joining its threads.
Bakgrunnsjobber& jobberForKjoringen() {
    static Bakgrunnsjobber jobber;
    return jobber;
}

Registrering kjor("oppstart.kjor", [](const Json& a) {
    Argumenter arg(a, "oppstart.kjor");
    auto& db = data::getDb();
    return kjorOppstart(db, jobberForKjoringen());
});

Registrering last("oppstart.lastInnstillinger", [](const Json& a) {
    Argumenter arg(a, "oppstart.lastInnstillinger");
    return lastInnstillinger(data::getDb());
});

Registrering bakgrunn("oppstart.bakgrunn", [](const Json& a) {
    Argumenter arg(a, "oppstart.bakgrunn");
    return jobberForKjoringen().status();
});

}  // namespace
}  // namespace brakvo::app
