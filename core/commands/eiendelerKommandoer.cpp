// The fixed-asset screen's commands: its list with each asset's state, saving an asset, and
// posting the missing depreciations up to the current year (from the core's clock).
#include "commands/PeriodiskeArgumenter.h"
#include "data/poster/Felter.h"
#include "domain/periodisk/AvskrivningBokforing.h"
#include "domain/periodisk/Eiendeler.h"
#include "regler/Avdrag.h"

namespace brakvo::commands {

void eiendeler(Register& r) {
    r.leggTil("eiendeler.oversikt", "Eiendelsoversikt", [](Okt& o, const Argumenter&) {
        return data::tilJson(
            periodisk::Eiendelsoversikt{o.klokke().iDag().aar, periodisk::eiendelsoversikt(o.db(), o.klokke())});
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
    r.leggTil("eiendeler.beregn", "Avskrivningsberegning", [](Okt&, const Argumenter& a) {
        return data::tilJson(regler::beregnAvskrivning(a.valgfriDesimal("kjopBeloep").value_or(grunn::Desimal()),
                                                       a.valgfrittHeltall("levetidAar").value_or(0)));
    });
    r.leggTil("eiendeler.bokfor", "Bokforingskjoring", [](Okt& o, const Argumenter&) {
        return data::tilJson(
            periodisk::AvskrivningBokforing(o.db(), o.klokke()).bokforAvskrivninger(o.klokke().iDag().aar));
    });
}

}  // namespace brakvo::commands
