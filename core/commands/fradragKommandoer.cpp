// The deduction screen's commands: the year's usage with the rates the cards show, the
// calculators' figures as the dialogs show them, and the three postings.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/fradrag/Fradrag.h"
#include "regler/Satser.h"

namespace brakvo::commands {
namespace {

using data::desimalJson;

Json brukJson(const fradrag::Bruk& b) { return {{"aktivert", b.aktivert}, {"beloep", desimalJson(b.beloep)}}; }

Json bilagJson(const data::OpprettetBilag& b) { return {{"id", b.id}, {"nummer", b.nummer}}; }

fradrag::Hjemmekontor lesHjemmekontor(const Argumenter& a) {
    return {a.heltall<int>("aar"), a.tekst("metode") == "faktisk", a.valgfriDesimal("totalKvm"),
            a.valgfriDesimal("kontorKvm"), a.valgfriDesimal("kostnader")};
}

fradrag::Diett lesDiett(const Argumenter& a) {
    const std::string typetekst = a.tekst("type");
    const auto type = fradrag::reisetypeFraTekst(typetekst);
    if (!type) throw grunn::BrakvoFeil("Ukjent reisetype: " + typetekst, "ugyldig_argument");
    return {a.dato("reisedato"), a.valgfrittHeltall<std::int64_t>("dager").value_or(1), *type,
            a.valgfriTekst("reisemaal").value_or(""), a.valgfriTekst("formaal").value_or("")};
}

}  // namespace

void fradrag(Register& r) {
    r.leggTilSvarform("FradragStatus",
                      "{hjemmekontor: {aktivert: flagg, beloep: tekst}, kjorebok: {aktivert: flagg, beloep: tekst}, "
                      "diett: {aktivert: flagg, beloep: tekst}, elektronisk: {aktivert: flagg, beloep: tekst}, totalt: "
                      "tekst, satser: {hjemmekontorStandard: tekst, kmSats: tekst, diettMedOvernatting: tekst, "
                      "diettKort: tekst, diettLang: tekst, elektroniskMaks: tekst, bevertningMaks: tekst}}");
    r.leggTil("fradrag.status", "FradragStatus", [](Okt& o, const Argumenter& a) {
        const int aar = a.heltall<int>("aar");
        const auto s = fradrag::fradragsstatus(o.db(), o.klokke(), aar);
        const auto& diett = regler::gjeldendeDiettSatser(aar);
        return Json{
            {"hjemmekontor", brukJson(s.hjemmekontor)},
            {"kjorebok", brukJson(s.kjorebok)},
            {"diett", brukJson(s.diett)},
            {"elektronisk", brukJson(s.elektronisk)},
            {"totalt", desimalJson(s.totalt)},
            {"satser",
             {{"hjemmekontorStandard", desimalJson(regler::fraAarstabell(regler::HJEMMEKONTOR_STANDARD(), aar))},
              {"kmSats", desimalJson(regler::gjeldendeKmSats(aar))},
              {"diettMedOvernatting", desimalJson(diett.medOvernatting)},
              {"diettKort", desimalJson(diett.dagsdiettKort)},
              {"diettLang", desimalJson(diett.dagsdiettLang)},
              {"elektroniskMaks", desimalJson(fradrag::elektroniskMaks(aar))},
              {"bevertningMaks", desimalJson(regler::fraAarstabell(regler::BEVERTNING_MAX_PER_PERSON(), aar))}}}};
    });
    r.leggTil("fradrag.beregnHjemmekontor", "{andelProsent: tekst, fradrag: tekst, forStort: flagg}",
              [](Okt&, const Argumenter& a) {
                  const auto b = fradrag::beregnHjemmekontor(lesHjemmekontor(a));
                  return Json{{"andelProsent", desimalJson(b.andelProsent)},
                              {"fradrag", desimalJson(b.fradrag)},
                              {"forStort", b.forStort}};
              });
    r.leggTil("fradrag.bokforHjemmekontor", "{id: heltall, nummer: tekst}", [](Okt& o, const Argumenter& a) {
        return bilagJson(fradrag::bokforHjemmekontor(o.db(), o.klokke(), lesHjemmekontor(a)));
    });
    r.leggTil("fradrag.beregnDiett", "{sats: tekst, beloep: tekst}", [](Okt&, const Argumenter& a) {
        const auto b = fradrag::beregnDiett(lesDiett(a));
        return Json{{"sats", desimalJson(b.sats)}, {"beloep", desimalJson(b.beloep)}};
    });
    r.leggTil("fradrag.bokforDiett", "{id: heltall, nummer: tekst}", [](Okt& o, const Argumenter& a) {
        return bilagJson(fradrag::bokforDiett(o.db(), o.klokke(), lesDiett(a)));
    });
    r.leggTil("fradrag.bokforElektronisk", "{id: heltall, nummer: tekst}", [](Okt& o, const Argumenter& a) {
        return bilagJson(
            fradrag::bokforElektronisk(o.db(), o.klokke(), {a.heltall<int>("aar"), a.valgfriDesimal("beloep")}));
    });
}

}  // namespace brakvo::commands
