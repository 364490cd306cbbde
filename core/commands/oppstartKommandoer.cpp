// The start-up commands the page calls: the sequence itself, the settings reload, and what the
// background jobs have found so far.
#include <mutex>

#include "app/Bakgrunnsjobber.h"
#include "app/DatabaseKopier.h"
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

// The program's own start-up copy; tests of the sequence itself give it jobs of their own.
void settDatabaseKopiJobbEnGang() {
    static std::once_flag satt;
    std::call_once(satt, [] {
        settDatabaseKopiJobb([]() -> std::optional<std::string> {
            auto sti = autoBackup();
            return sti ? std::optional(sti->string()) : std::nullopt;
        });
    });
}

Registrering kjor("oppstart.kjor", [](const Json& a) {
    Argumenter arg(a, "oppstart.kjor");
    settDatabaseKopiJobbEnGang();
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
