// The AI-draft commands of the drafts panel. Rows are written by the connector program; the panel
// records outcomes and discards drafts, a discard only while the draft is still a draft.
#include "commands/Kommandoregister.h"
#include "data/AiAktivitetDb.h"

namespace brakvo::commands {
namespace {

using data::AiAktivitetDb;

AiAktivitetDb repo(Okt& o) { return AiAktivitetDb(o.db(), o.klokke()); }

}  // namespace

void aiAktivitetDb(Register& r) {
    r.leggTil("aiAktivitetDb.alle", "[AiAktivitet]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("aiAktivitetDb.ventende", "[AiAktivitet]",
              [](Okt& o, const Argumenter&) -> Json { return repo(o).ventende(); });
    r.leggTil("aiAktivitetDb.settStatus", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).settStatus(a.heltall("id"), a.tekst("status"));
        return nullptr;
    });
    r.leggTil("aiAktivitetDb.forkast", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).forkast(a.heltall("id"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
