// The accrual screen's commands: its list with each plan's state, saving a plan, and posting
// the current calendar month (taken from the core's clock, never from the page).
#include "commands/PeriodiskeArgumenter.h"
#include "domain/periodisk/PeriodiseringBokforing.h"
#include "domain/periodisk/Periodiseringer.h"
#include "regler/Avdrag.h"

namespace brakvo::commands {
namespace {

const char* tilstandTekst(periodisk::Plantilstand t) {
    switch (t) {
        case periodisk::Plantilstand::Inaktiv:
            return "inaktiv";
        case periodisk::Plantilstand::Ferdig:
            return "ferdig";
        case periodisk::Plantilstand::Lopende:
            return "lopende";
    }
    return "inaktiv";
}

}  // namespace

void periodisering(Register& r) {
    r.leggTilSvarform(
        "PeriodiseringOversikt",
        "{aar: heltall, maaned: heltall, periodeNavn: tekst, planer: [{periodisering: Periodisering, tilstand: tekst, "
        "forlopt: heltall, postert: heltall, forfalte: heltall, framdrift: heltall, maanedlig: tekst, kjopMangler: "
        "{kontoId: heltall, kontonummer: heltall, beloep: tekst, dato: tekst, beskrivelse: tekst, linjer: [{kontoId: "
        "heltall?, debet: tekst?, kredit: tekst?, mvaKode: heltall?}]}?}]}");
    r.leggTilSvarform("PeriodiseringBokfor",
                      "{antall: heltall, sum: tekst, melding: tekst, feil: [tekst], stoppet: flagg}");
    r.leggTil("periodisering.oversikt", "PeriodiseringOversikt", [](Okt& o, const Argumenter&) -> Json {
        const grunn::Dato iDag = o.klokke().iDag();
        Json planer = Json::array();
        for (const auto& v : periodisk::periodiseringsoversikt(o.db(), o.klokke()))
            planer.push_back({{"periodisering", v.plan},
                              {"tilstand", tilstandTekst(v.tilstand)},
                              {"forlopt", v.forlopt},
                              {"postert", v.postert},
                              {"forfalte", v.forfalte},
                              {"kjopMangler", kjopsforslagJson(v.kjopMangler)},
                              {"framdrift", v.framdrift},
                              {"maanedlig", v.maanedlig.tekst()}});
        return {{"aar", iDag.aar},
                {"maaned", iDag.maaned},
                {"periodeNavn", periodisk::periodeNavn(iDag.aar, iDag.maaned)},
                {"planer", planer}};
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
    r.leggTil("periodisering.beregn", "{perMaaned: tekst, totalt: tekst}", [](Okt&, const Argumenter& a) -> Json {
        const auto maaneder = a.valgfrittHeltall("antallMaaneder").value_or(0);
        const grunn::Desimal total = a.valgfriDesimal("totalBeloep").value_or(grunn::Desimal());
        const int antall = maaneder > 0 && maaneder <= 100000 ? static_cast<int>(maaneder) : 0;
        const grunn::Desimal perMaaned = regler::likeAvdrag(total, antall);
        return {{"perMaaned", perMaaned.tekst()}, {"totalt", (perMaaned * antall).tekst()}};
    });
    r.leggTil("periodisering.bokfor", "PeriodiseringBokfor", [](Okt& o, const Argumenter&) -> Json {
        const grunn::Dato iDag = o.klokke().iDag();
        return kjoringJson(
            periodisk::PeriodiseringBokforing(o.db(), o.klokke()).bokforPeriodisering(iDag.aar, iDag.maaned));
    });
}

}  // namespace brakvo::commands
