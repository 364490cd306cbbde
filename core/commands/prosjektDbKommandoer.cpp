// The project repository's commands, with the margin report (amounts as decimal text; the margin
// ratio is a shown figure only).
#include "commands/Kommandoregister.h"
#include "data/ProsjektDb.h"

namespace brakvo::commands {
namespace {

using data::ProsjektDb;

// Builds a new repository on the session's connection and clock at every call, so no repository
// object is carried from one command to the next.
ProsjektDb repo(Okt& o) { return ProsjektDb(o.db(), o.klokke()); }

}  // namespace

// The commands are thin: each reads its arguments, makes one repository call and hands back the
// answer as JSON.
void prosjektDb(Register& r) {
    r.leggTil("prosjektDb.alle", "[Prosjekter]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("prosjektDb.aktive", "[Prosjekter]", [](Okt& o, const Argumenter&) -> Json { return repo(o).aktive(); });
    // The question mark in the answer form marks a project that may be missing, which is why the
    // result passes through somValgfri.
    r.leggTil("prosjektDb.hent", "Prosjekter?",
              [](Okt& o, const Argumenter& a) { return somValgfri(repo(o).hent(a.heltall("id"))); });
    r.leggTil("prosjektDb.opprett", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).opprett(a.post<data::Prosjekter>("prosjekt"));
    });
    r.leggTil("prosjektDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(a.post<data::Prosjekter>("prosjekt"));
        // Becomes JSON null, the answer of a command of the form "ingen". The lambda must state
        // Json as its return type, since nullptr alone would give it the type std::nullptr_t.
        return nullptr;
    });
    r.leggTil("prosjektDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("prosjektDb.rapport", "ProsjektRapport",
              [](Okt& o, const Argumenter& a) { return data::tilJson(repo(o).rapport(a.heltall("id"))); });
}
}  // namespace brakvo::commands
