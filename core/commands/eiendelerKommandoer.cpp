// The fixed-asset screen's commands: its list with each asset's state, saving an asset, and
// posting the missing depreciations up to the current year (from the core's clock).
#include "commands/PeriodiskeArgumenter.h"
#include "domain/periodisk/AvskrivningBokforing.h"
#include "domain/periodisk/Eiendeler.h"
#include "regler/Avdrag.h"

namespace brakvo::commands {
namespace {

const char* tilstandTekst(periodisk::Eiendelstilstand t) {
    switch (t) {
        case periodisk::Eiendelstilstand::Inaktiv:
            return "inaktiv";
        case periodisk::Eiendelstilstand::Ferdig:
            return "ferdig";
        case periodisk::Eiendelstilstand::Aktiv:
            return "aktiv";
    }
    return "inaktiv";
}

}  // namespace

void eiendeler(Register& r) {
    r.leggTilSvarform("EiendelerOversikt",
                      "{aar: heltall, eiendeler: [{eiendel: Eiendel, tilstand: tekst, aarSidenKjop: heltall, "
                      "framdrift: heltall, aarlig: tekst, kjopMangler: {kontoId: heltall, kontonummer: heltall, "
                      "beloep: tekst, dato: tekst, beskrivelse: tekst, linjer: [{kontoId: heltall?, debet: tekst?, "
                      "kredit: tekst?, mvaKode: heltall?}]}?}]}");
    r.leggTilSvarform("Bokfor", "{antall: heltall, sum: tekst, melding: tekst, feil: [tekst], stoppet: flagg}");
    r.leggTil("eiendeler.oversikt", "EiendelerOversikt", [](Okt& o, const Argumenter&) -> Json {
        const grunn::Dato iDag = o.klokke().iDag();
        Json eiendeler = Json::array();
        for (const auto& v : periodisk::eiendelsoversikt(o.db(), o.klokke()))
            eiendeler.push_back({{"eiendel", v.eiendel},
                                 {"tilstand", tilstandTekst(v.tilstand)},
                                 {"aarSidenKjop", v.aarSidenKjop},
                                 {"framdrift", v.framdrift},
                                 {"aarlig", v.aarlig.tekst()},
                                 {"kjopMangler", kjopsforslagJson(v.kjopMangler)}});
        return {{"aar", iDag.aar}, {"eiendeler", eiendeler}};
    });
    r.leggTil("eiendeler.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        kreverHeltall(a.objekt("eiendel"), "levetidAar", "Levetid må være et helt antall år (minst 1).");
        const auto eiendel = a.post<data::Eiendel>("eiendel");
        return periodisk::lagreEiendel(o.db(), o.klokke(), eiendel);
    });
    // Asked before "Lagre" on an asset with posted years: null when the change moves nothing still to come.
    r.leggTil("eiendeler.endringSporsmaal", "tekst?", [](Okt& o, const Argumenter& a) -> Json {
        kreverHeltall(a.objekt("eiendel"), "levetidAar", "Levetid må være et helt antall år (minst 1).");
        return somValgfri(periodisk::endringSporsmaal(o.db(), o.klokke(), a.post<data::Eiendel>("eiendel")));
    });
    // The editor's "Beregnet:" box: the yearly amount and a twelfth of it (0 while the fields
    // hold no asset).
    r.leggTil("eiendeler.beregn", "{aarlig: tekst, maanedlig: tekst}", [](Okt&, const Argumenter& a) -> Json {
        const auto levetid = a.valgfrittHeltall("levetidAar").value_or(0);
        const grunn::Desimal kjop = a.valgfriDesimal("kjopBeloep").value_or(grunn::Desimal());
        const grunn::Desimal aarlig =
            regler::likeAvdrag(kjop, levetid > 0 && levetid <= 1000 ? static_cast<int>(levetid) : 0);
        return {{"aarlig", aarlig.tekst()}, {"maanedlig", (aarlig / 12).avrund(2).tekst()}};
    });
    r.leggTil("eiendeler.bokfor", "Bokfor", [](Okt& o, const Argumenter&) -> Json {
        return kjoringJson(
            periodisk::AvskrivningBokforing(o.db(), o.klokke()).bokforAvskrivninger(o.klokke().iDag().aar));
    });
}

}  // namespace brakvo::commands
