// The fixed-asset repository's commands. Depreciation rows are written only by the depreciation
// posting, together with their voucher.
#include "commands/Kommandoregister.h"
#include "data/EiendelDb.h"

namespace brakvo::commands {
namespace {

using data::EiendelDb;

// Builds a new EiendelDb for each call from the session's database and clock, so the handlers
// share no repository object and keep nothing between commands.
EiendelDb repo(Okt& o) { return EiendelDb(o.db(), o.klokke()); }

}  // namespace

void eiendelDb(Register& r) {
    r.leggTil("eiendelDb.alle", "[Eiendel]", [](Okt& o, const Argumenter&) -> Json { return repo(o).alle(); });
    r.leggTil("eiendelDb.aktive", "[Eiendel]", [](Okt& o, const Argumenter&) -> Json { return repo(o).aktive(); });
    r.leggTil("eiendelDb.opprett", "heltall",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).opprett(a.post<data::Eiendel>("eiendel")); });
    // The post is read and converted before oppdater runs, so a malformed asset stops the command
    // ahead of the write. The declared Json return type turns the bare nullptr into a JSON null,
    // the answer that goes with "ingen".
    r.leggTil("eiendelDb.oppdater", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).oppdater(a.post<data::Eiendel>("eiendel"));
        return nullptr;
    });
    r.leggTil("eiendelDb.slett", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        repo(o).slett(a.heltall("id"));
        return nullptr;
    });
    r.leggTil("eiendelDb.avskrivninger", "[Avskrivning]",
              [](Okt& o, const Argumenter& a) -> Json { return repo(o).avskrivninger(a.heltall("eiendelId")); });
    // Asks about one asset in one month, so all three numbers are read with the plain reader and
    // none gets a default.
    r.leggTil("eiendelDb.harAvskrivning", "flagg", [](Okt& o, const Argumenter& a) -> Json {
        return repo(o).harAvskrivning(a.heltall("eiendelId"), a.heltall("aar"), a.heltall("maaned"));
    });
}
}  // namespace brakvo::commands
