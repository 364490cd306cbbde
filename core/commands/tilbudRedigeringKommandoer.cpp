// The quote editor's commands: its opening data, the live sums and the save.
#include "commands/DataArgumenter.h"
#include "commands/UtkastlinjeArgumenter.h"
#include "data/Database.h"
#include "domain/tilbud/TilbudRedigering.h"

namespace brakvo::kommandoer {
namespace {

const bool registrert = [] {
    registrer("tilbudRedigering.aapne", [](const Argumenter&) {
        const auto o = tilbud::aapne(data::getDb());
        return Json{{"kunder", o.kunder},
                    {"prosjekter", o.prosjekter},
                    {"nesteTilbudsnummer", o.nesteTilbudsnummer},
                    {"iDag", o.iDag},
                    {"gyldigTil", o.gyldigTil},
                    {"standardMvaSats", data::desimalJson(o.standardMvaSats)}};
    });
    registrer("tilbudRedigering.beregn", [](const Argumenter& a) {
        const auto s = tilbud::beregn(lesUtkastlinjer(a, "tilbudRedigering.beregn"));
        return Json{{"netto", data::desimalJson(s.netto)},
                    {"mva", data::desimalJson(s.mva)},
                    {"brutto", data::desimalJson(s.brutto)}};
    });
    registrer("tilbudRedigering.lagre", [](const Argumenter& a) {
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
        l.linjer = lesUtkastlinjer(a, "tilbudRedigering.lagre");
        const auto lagret = tilbud::lagre(data::getDb(), l);
        return Json{{"id", lagret.id}, {"nummer", lagret.nummer}};
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
