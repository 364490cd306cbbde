// The recurring-invoice screen's commands: the cards with their due state, the editor's opening
// data, sum and save, and the generation of a template's next draft invoice.
#include "commands/DataArgumenter.h"
#include "commands/UtkastlinjeArgumenter.h"
#include "data/Database.h"
#include "domain/gjentakende/Fakturagenerering.h"
#include "domain/gjentakende/MalRedigering.h"
#include "domain/gjentakende/Malliste.h"

namespace brakvo::kommandoer {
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

const bool registrert = [] {
    registrer("gjentakendeFaktura.liste", [](const Argumenter&) {
        Json ut = Json::array();
        for (const auto& k : gjentakende::malliste(data::getDb())) ut.push_back(kortJson(k));
        return ut;
    });
    registrer("gjentakendeFaktura.aapne", [](const Argumenter&) {
        const auto o = gjentakende::aapne(data::getDb());
        return Json{{"kunder", o.kunder}, {"iDag", o.iDag}};
    });
    registrer("gjentakendeFaktura.beregn", [](const Argumenter& a) -> Json {
        return data::desimalJson(gjentakende::sumPerFaktura(lesUtkastlinjer(a, "gjentakendeFaktura.beregn")));
    });
    registrer("gjentakendeFaktura.lagre", [](const Argumenter& a) -> Json {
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
        l.linjer = lesUtkastlinjer(a, "gjentakendeFaktura.lagre");
        return gjentakende::lagre(data::getDb(), l);
    });
    // With `nesteDato` (the date the card showed) a second press for that date is refused.
    registrer("gjentakendeFaktura.genererFakturaFraMal", [](const Argumenter& a) -> Json {
        return gjentakende::genererFakturaFraMal(data::getDb(), a.heltall("malId"), a.valgfriTekst("nesteDato"));
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
