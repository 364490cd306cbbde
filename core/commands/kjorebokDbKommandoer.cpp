// The driving log's trip commands.
#include "commands/Kommandoregister.h"
#include "data/KjorebokDb.h"

namespace brakvo::commands {
namespace {

using data::KjorebokDb;

KjorebokDb turer(Okt& o) { return KjorebokDb(o.db(), o.klokke()); }

}  // namespace

void kjorebokDb(Register& r) {
    r.leggTil("kjorebokDb.alle", [](Okt& o, const Argumenter&) -> Json { return turer(o).alle(); });
    r.leggTil("kjorebokDb.iAar", [](Okt& o, const Argumenter& a) -> Json { return turer(o).iAar(a.heltall("aar")); });
    r.leggTil("kjorebokDb.finn",
              [](Okt& o, const Argumenter& a) { return somValgfri(turer(o).finn(a.heltall("id"))); });
    r.leggTil("kjorebokDb.ikkeBokfort", [](Okt& o, const Argumenter&) -> Json { return turer(o).ikkeBokfort(); });
    r.leggTil("kjorebokDb.opprett",
              [](Okt& o, const Argumenter& a) -> Json { return turer(o).opprett(a.post<data::Kjorebok>("tur")); });
    r.leggTil("kjorebokDb.oppdater", [](Okt& o, const Argumenter& a) -> Json {
        turer(o).oppdater(a.post<data::Kjorebok>("tur"));
        return nullptr;
    });
    r.leggTil("kjorebokDb.slett", [](Okt& o, const Argumenter& a) -> Json {
        turer(o).slett(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
