// The recurring-invoice screen's commands: the cards with their due state, the editor's opening
// data, sum and save, and the generation of a template's next draft invoice.
#include "commands/Kommandoregister.h"
#include "commands/Utkastlinjer.h"
#include "domain/gjentakende/Fakturagenerering.h"
#include "domain/gjentakende/MalRedigering.h"
#include "domain/gjentakende/Malliste.h"

namespace brakvo::commands {
namespace {

Json kortJson(const gjentakende::Malkort& k) {
    const auto& f = k.forfall;
    return Json{{"mal", k.mal},
                {"undertekst", k.undertekst},
                {"dagerTil", f.dagerTil},
                {"genererbar", f.genererbar},
                {"flisfarge", f.flisfarge},
                {"merke", somValgfri(f.merke)}};
}

}  // namespace

void gjentakendeFaktura(Register& r) {
    r.leggTilSvarform("GjentakendeFakturaListe",
                      "[{mal: GjentakendeFaktura, undertekst: tekst, dagerTil: heltall, genererbar: flagg, flisfarge: "
                      "tekst, merke: tekst?}]");
    r.leggTil("gjentakendeFaktura.liste", "GjentakendeFakturaListe", [](Okt& o, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& k : gjentakende::malliste(o.db(), o.klokke())) ut.push_back(kortJson(k));
        return ut;
    });
    r.leggTil("gjentakendeFaktura.aapne", "{kunder: [Kunde], iDag: tekst, standardMvaSats: tekst}",
              [](Okt& o, const Argumenter&) {
                  const auto aapning = gjentakende::aapne(o.db(), o.klokke());
                  return Json{{"kunder", aapning.kunder},
                              {"iDag", aapning.iDag},
                              {"standardMvaSats", data::desimalJson(aapning.standardMvaSats)}};
              });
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
