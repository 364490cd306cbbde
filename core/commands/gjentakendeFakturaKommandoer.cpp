// The recurring-invoice screen's commands: the cards with their due state, the editor's opening
// data, sum and save, and the generation of a template's next draft invoice.
#include "commands/Kommandoregister.h"
#include "commands/Utkastlinjer.h"
#include "data/poster/Felter.h"
#include "domain/gjentakende/Fakturagenerering.h"
#include "domain/gjentakende/MalRedigering.h"
#include "domain/gjentakende/Malliste.h"

namespace brakvo::commands {

void gjentakendeFaktura(Register& r) {
    r.leggTil("gjentakendeFaktura.liste", "[Malkort]",
              [](Okt& o, const Argumenter&) { return data::tilJson(gjentakende::malliste(o.db(), o.klokke())); });
    r.leggTil("gjentakendeFaktura.aapne", "Malaapning",
              [](Okt& o, const Argumenter&) { return data::tilJson(gjentakende::aapne(o.db(), o.klokke())); });
    r.leggTil("gjentakendeFaktura.beregn", "tekst", [](Okt&, const Argumenter& a) -> Json {
        return data::desimalJson(gjentakende::sumPerFaktura(lesUtkastlinjer(a)));
    });
    r.leggTil("gjentakendeFaktura.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        gjentakende::Lagring l;
        l.malId = a.valgfrittHeltall("malId");
        l.kundeId = a.valgfrittHeltall("kundeId");
        l.navn = a.valgfriTekst("navn").value_or("");
        l.frekvens = a.tekst("frekvens");
        l.startDato = a.tekst("startDato");
        l.sluttDato = a.valgfriTekst("sluttDato").value_or("");
        l.nesteDato = a.tekst("nesteDato");
        l.forfallsdager = a.valgfrittHeltall("forfallsdager");
        l.vaarReferanse = a.valgfriTekst("vaarReferanse").value_or("");
        l.deresReferanse = a.valgfriTekst("deresReferanse").value_or("");
        l.notat = a.valgfriTekst("notat").value_or("");
        l.linjer = lesUtkastlinjer(a);
        return gjentakende::lagre(o.db(), o.klokke(), l);
    });
    // With `nesteDato` (the date the card showed) a second press for that date is refused.
    r.leggTil("gjentakendeFaktura.genererFakturaFraMal", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        return gjentakende::genererFakturaFraMal(o.db(), o.klokke(), a.heltall("malId"), a.valgfriTekst("nesteDato"));
    });
}

}  // namespace brakvo::commands
