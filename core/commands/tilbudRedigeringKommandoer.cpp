// The quote editor's commands: its opening data, the live sums and the save.
#include "commands/Kommandoregister.h"
#include "commands/Utkastlinjer.h"
#include "data/poster/Felter.h"
#include "domain/tilbud/TilbudRedigering.h"

namespace brakvo::commands {

void tilbudRedigering(Register& r) {
    r.leggTil("tilbudRedigering.aapne", "Tilbudsaapning",
              [](Okt& o, const Argumenter&) { return data::tilJson(tilbud::aapne(o.db(), o.klokke())); });
    // The sums come from the sent lines alone, without session or database, so they can be asked
    // for at each keystroke. The lines are read by the same function as in the save, so both
    // understand them alike.
    r.leggTil("tilbudRedigering.beregn", "Heltallssummer",
              [](Okt&, const Argumenter& a) { return data::tilJson(tilbud::beregn(lesUtkastlinjer(a))); });
    r.leggTil("tilbudRedigering.lagre", "LagretTilbud", [](Okt& o, const Argumenter& a) {
        // Only the date, the `markerSendt` flag and the lines are read without an optional form
        // here. An absent id stays empty, while an absent title, description, expiry date or note
        // becomes empty text, so lagre sees no difference between left out and blank.
        tilbud::Lagring l;
        l.tilbudId = a.valgfrittHeltall("tilbudId");
        l.kundeId = a.valgfrittHeltall("kundeId");
        l.prosjektId = a.valgfrittHeltall("prosjektId");
        l.tittel = a.valgfriTekst("tittel").value_or("");
        l.beskrivelse = a.valgfriTekst("beskrivelse").value_or("");
        l.dato = a.tekst("dato");
        l.gyldigTil = a.valgfriTekst("gyldigTil").value_or("");
        l.notat = a.valgfriTekst("notat").value_or("");
        l.markerSendt = a.flagg("markerSendt");
        l.linjer = lesUtkastlinjer(a);
        return data::tilJson(tilbud::lagre(o.db(), o.klokke(), l));
    });
}

}  // namespace brakvo::commands
