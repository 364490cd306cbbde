// The accrual screen's commands: its list with each plan's state, saving a plan, and posting
// the current calendar month (taken from the core's clock, never from the page).
#include "commands/PeriodiskeArgumenter.h"
#include "data/poster/Felter.h"
#include "domain/periodisk/PeriodiseringBokforing.h"
#include "domain/periodisk/Periodiseringer.h"
#include "regler/Avdrag.h"

namespace brakvo::commands {

void periodisering(Register& r) {
    r.leggTil("periodisering.oversikt", "Periodiseringsoversikt", [](Okt& o, const Argumenter&) {
        const grunn::Dato iDag = o.klokke().iDag();
        return data::tilJson(periodisk::Periodiseringsoversikt{iDag.aar, iDag.maaned,
                                                               periodisk::periodeNavn(iDag.aar, iDag.maaned),
                                                               periodisk::periodiseringsoversikt(o.db(), o.klokke())});
    });
    r.leggTil("periodisering.lagre", "heltall", [](Okt& o, const Argumenter& a) -> Json {
        kreverHeltall(a.objekt("periodisering"), "antallMaaneder", "Antall måneder må være et helt tall (minst 1).");
        const auto plan = a.post<data::Periodisering>("periodisering");
        return periodisk::lagrePeriodisering(o.db(), o.klokke(), plan);
    });
    // Asked before "Lagre" on a plan with posted months: null when the change moves nothing still to come.
    r.leggTil("periodisering.endringSporsmaal", "tekst?", [](Okt& o, const Argumenter& a) -> Json {
        kreverHeltall(a.objekt("periodisering"), "antallMaaneder", "Antall måneder må være et helt tall (minst 1).");
        return somValgfri(
            periodisk::endringSporsmaal(o.db(), o.klokke(), a.post<data::Periodisering>("periodisering")));
    });
    // The editor's "Beregnet:" box: the monthly share and what the months add up to (0 while the
    // fields hold no plan).
    r.leggTil("periodisering.beregn", "Periodiseringsberegning", [](Okt&, const Argumenter& a) {
        return data::tilJson(regler::beregnPeriodisering(a.valgfriDesimal("totalBeloep").value_or(grunn::Desimal()),
                                                         a.valgfrittHeltall("antallMaaneder").value_or(0)));
    });
    r.leggTil("periodisering.bokfor", "Bokforingskjoring", [](Okt& o, const Argumenter&) {
        const grunn::Dato iDag = o.klokke().iDag();
        return data::tilJson(
            periodisk::PeriodiseringBokforing(o.db(), o.klokke()).bokforPeriodisering(iDag.aar, iDag.maaned));
    });
}

}  // namespace brakvo::commands
