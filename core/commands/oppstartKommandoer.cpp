// The start-up commands the page calls: the sequence itself, the settings reload, and what the
// background jobs have found so far.
#include "app/Oppstart.h"
#include "commands/Kommandoregister.h"

namespace brakvo::commands {

void oppstart(Register& r) {
    r.leggTilSvarform("Bakgrunn",
                      "{ferdig: flagg, helsekontroll: {kjort: tekst, totalt: heltall, ok: heltall, backfilt: heltall, "
                      "korrupte: [KorruptVedlegg]}?, oppdatering: {tilgjengelig: flagg, nyVersjon: tekst, "
                      "navaerendeVersjon: tekst, notater: tekst}?}");
    r.leggTil("oppstart.kjor", "{konfigurasjon: Konfigurasjon?}",
              [](Okt& o, const Argumenter&) { return app::kjorOppstart(o.kontekst(), o.db()); });
    r.leggTil("oppstart.lastInnstillinger", "Konfigurasjon?",
              [](Okt& o, const Argumenter&) { return app::lastInnstillinger(o.db(), o.klokke()); });
    r.leggTil("oppstart.bakgrunn", "Bakgrunn",
              [](Okt& o, const Argumenter&) { return o.kontekst().bakgrunnsjobber().status(); });
}

}  // namespace brakvo::commands
