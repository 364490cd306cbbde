// The driving log's trip commands.
#include "commands/Kommandoregister.h"
#include "data/KjorebokDb.h"

namespace brakvo::commands {
namespace {

using data::KjorebokDb;

// Exposes the trip repository as commands, with turer building a new instance from the session's
// database and clock for each call. Reads give lists or, for finn, an optional trip; opprett
// returns an integer, and the commands that change or delete a trip answer null.
KjorebokDb turer(Okt& o) { return KjorebokDb(o.db(), o.klokke()); }

}  // namespace

void kjorebokDb(Register& r) {
    r.leggTil("kjorebokDb.alle", "[Kjorebok]", [](Okt& o, const Argumenter&) -> Json { return turer(o).alle(); });
    r.leggTil("kjorebokDb.iAar", "[Kjorebok]",
              [](Okt& o, const Argumenter& a) -> Json { return turer(o).iAar(a.heltall("aar")); });
    r.leggTil("kjorebokDb.finn", "Kjorebok?",
              [](Okt& o, const Argumenter& a) { return somValgfri(turer(o).finn(a.heltall("id"))); });
    r.leggTil("kjorebokDb.ikkeBokfort", "[Kjorebok]",
              [](Okt& o, const Argumenter&) -> Json { return turer(o).ikkeBokfort(); });
    r.leggTil("kjorebokDb.opprett", "heltall",
              [](Okt& o, const Argumenter& a) -> Json { return turer(o).opprett(a.post<data::Kjorebok>("tur")); });
    r.leggTil("kjorebokDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        // No separate id is read here, unlike in slett: the posted trip is all the repository
        // gets, so whatever identifies the row must be inside it.
        turer(o).oppdater(a.post<data::Kjorebok>("tur"));
        return nullptr;
    });
    r.leggTil("kjorebokDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        turer(o).slett(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
