// The quote screen's commands: the list with its key figures (after the expiry sweep) and one
// quote's detail. Sums cross as decimal text in whole kroner; the screen only lays them out.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/tilbud/Tilbudsliste.h"

namespace brakvo::commands {

void tilbudListe(Register& r) {
    r.leggTil("tilbudListe.liste", "Tilbudsliste",
              [](Okt& o, const Argumenter&) { return data::tilJson(tilbud::tilbudsliste(o.db(), o.klokke())); });
    r.leggTil("tilbudListe.detalj", "TilbudDetalj", [](Okt& o, const Argumenter& a) {
        return data::tilJson(tilbud::tilbudDetalj(o.db(), o.klokke(), a.heltall("tilbudId")));
    });
}

}  // namespace brakvo::commands
