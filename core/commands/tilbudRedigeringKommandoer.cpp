// The quote editor's commands: its opening data, the live sums and the save.
#include "commands/Kommandoregister.h"
#include "commands/Utkastlinjer.h"
#include "domain/tilbud/TilbudRedigering.h"

namespace brakvo::commands {
void tilbudRedigering(Register& r) {
    r.leggTilSvarform(
        "TilbudRedigeringAapne",
        "{kunder: [Kunde], prosjekter: [{id: heltall, navn: tekst, kundeId: heltall?, status: tekst, startDato: "
        "tekst?, sluttDato: tekst?, estimertPrisKr: tekst?, standardTimeprisKr: tekst?, notat: tekst, opprettet: "
        "tekst}], nesteTilbudsnummer: heltall, iDag: tekst, gyldigTil: tekst, standardMvaSats: tekst}");
    r.leggTil("tilbudRedigering.aapne", "TilbudRedigeringAapne", [](Okt& o, const Argumenter&) {
        const auto aapning = tilbud::aapne(o.db(), o.klokke());
        return Json{{"kunder", aapning.kunder},
                    {"prosjekter", aapning.prosjekter},
                    {"nesteTilbudsnummer", aapning.nesteTilbudsnummer},
                    {"iDag", aapning.iDag},
                    {"gyldigTil", aapning.gyldigTil},
                    {"standardMvaSats", data::desimalJson(aapning.standardMvaSats)}};
    });
    r.leggTil("tilbudRedigering.beregn", "{netto: tekst, mva: tekst, brutto: tekst}", [](Okt&, const Argumenter& a) {
        const auto s = tilbud::beregn(lesUtkastlinjer(a));
        return Json{{"netto", data::desimalJson(s.netto)},
                    {"mva", data::desimalJson(s.mva)},
                    {"brutto", data::desimalJson(s.brutto)}};
    });
    r.leggTil("tilbudRedigering.lagre", "{id: heltall, nummer: heltall}", [](Okt& o, const Argumenter& a) {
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
        const auto lagret = tilbud::lagre(o.db(), o.klokke(), l);
        return Json{{"id", lagret.id}, {"nummer", lagret.nummer}};
    });
}

}  // namespace brakvo::commands
