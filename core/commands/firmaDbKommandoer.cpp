// The company row. The form sends only the fields it edits, so a copy loaded earlier never
// overwrites a newer change.
#include "commands/Kommandoregister.h"
#include "data/FirmaDb.h"

namespace brakvo::commands {
namespace {

data::FirmaDb firma(Okt& o) { return data::FirmaDb(o.db()); }

}  // namespace

void firmaDb(Register& r) {
    r.leggTil("firmaDb.hent", "Firma?", [](Okt& o, const Argumenter&) { return somValgfri(firma(o).hent()); });
    r.leggTil("firmaDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        firma(o).oppdater(a.heltall("id"), a.post<data::FirmaEndring>("endring"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
