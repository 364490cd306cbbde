// Core commands of the tax estimate: the yearly parameter sets, the calculator and the scaling
// of a year-to-date income to a full year.
#include "commands/Kommandoregister.h"
#include "grunn/Klokke.h"
#include "regler/skatt/Skatteberegning.h"

namespace brakvo::commands {
namespace {

Json satserJson(const skatt::Skattesatser& s) {
    Json trinn = Json::array();
    for (const auto& t : s.trinnskatt) trinn.push_back({{"fra", t.fra.tekst()}, {"sats", t.sats.tekst()}});
    return {{"inntektsaar", s.inntektsaar},
            {"alminneligSats", s.alminneligSats.tekst()},
            {"personfradrag", s.personfradrag.tekst()},
            {"trygdeavgiftSats", s.trygdeavgiftSats.tekst()},
            {"trygdeavgiftNedreGrense", s.trygdeavgiftNedreGrense.tekst()},
            {"trygdeavgiftOpptrappingSats", s.trygdeavgiftOpptrappingSats.tekst()},
            {"trinnskatt", trinn}};
}

Json resultatJson(const skatt::Skatteresultat& r) {
    Json linjer = Json::array();
    for (const auto& l : r.trinnskattLinjer)
        linjer.push_back({{"trinn", l.trinn},
                          {"fra", l.fra.tekst()},
                          {"til", l.til.tekst()},
                          {"sats", l.sats.tekst()},
                          {"beloep", l.beloep.tekst()}});
    return {{"naeringsinntekt", r.naeringsinntekt.tekst()},
            {"alminneligSkatt", r.alminneligSkatt.tekst()},
            {"trygdeavgift", r.trygdeavgift.tekst()},
            {"trinnskatt", r.trinnskatt.tekst()},
            {"totalSkatt", r.totalSkatt.tekst()},
            {"effektivSatsProsent", r.effektivSatsProsent.tekst()},
            {"nettoEtterSkatt", r.nettoEtterSkatt.tekst()},
            {"satser", satserJson(r.satser)},
            {"personfradragBrukt", r.personfradragBrukt.tekst()},
            {"inntektEtterPersonfradrag", r.inntektEtterPersonfradrag.tekst()},
            {"trinnskattLinjer", linjer}};
}

}  // namespace

void skatt(Register& r) {
    r.leggTilSvarform("Satser",
                      "[{inntektsaar: heltall, alminneligSats: tekst, personfradrag: tekst, trygdeavgiftSats: tekst, "
                      "trygdeavgiftNedreGrense: tekst, trygdeavgiftOpptrappingSats: tekst, trinnskatt: [{fra: tekst, "
                      "sats: tekst}]}]");
    r.leggTilSvarform(
        "SkattSatserForAar",
        "{inntektsaar: heltall, alminneligSats: tekst, personfradrag: tekst, trygdeavgiftSats: tekst, "
        "trygdeavgiftNedreGrense: tekst, trygdeavgiftOpptrappingSats: tekst, trinnskatt: [{fra: tekst, sats: tekst}]}");
    r.leggTilSvarform(
        "SkattBeregn",
        "{naeringsinntekt: tekst, alminneligSkatt: tekst, trygdeavgift: tekst, trinnskatt: tekst, totalSkatt: tekst, "
        "effektivSatsProsent: tekst, nettoEtterSkatt: tekst, satser: {inntektsaar: heltall, alminneligSats: tekst, "
        "personfradrag: tekst, trygdeavgiftSats: tekst, trygdeavgiftNedreGrense: tekst, trygdeavgiftOpptrappingSats: "
        "tekst, trinnskatt: [{fra: tekst, sats: tekst}]}, personfradragBrukt: tekst, inntektEtterPersonfradrag: tekst, "
        "trinnskattLinjer: [{trinn: heltall, fra: tekst, til: tekst, sats: tekst, beloep: tekst}]}");
    r.leggTil("skatt.satser", "Satser", [](Okt&, const Argumenter&) {
        Json ut = Json::array();
        for (const auto& s : skatt::SKATTESATSER()) ut.push_back(satserJson(s));
        return ut;
    });
    r.leggTil("skatt.satserForAar", "SkattSatserForAar",
              [](Okt&, const Argumenter& a) { return satserJson(skatt::skattesatserForAar(a.heltall<int>("aar"))); });
    // Without a year the clock's year is taken: an estimate made in 2026 uses the 2026 rates.
    r.leggTil("skatt.beregn", "SkattBeregn", [](Okt& o, const Argumenter& a) {
        const int aar = a.valgfrittHeltall<int>("aar").value_or(o.klokke().iDag().aar);
        const auto& satser = skatt::skattesatserForAar(aar);
        return resultatJson(skatt::beregnSkatt(a.desimal("inntekt"), satser));
    });
    r.leggTil("skatt.ekstrapolerAarsinntekt", "tekst", [](Okt& o, const Argumenter& a) {
        const grunn::Dato dato = a.valgfriDato("dato").value_or(o.klokke().iDag());
        return Json(skatt::ekstrapolerAarsinntekt(a.desimal("inntekt"), dato).tekst());
    });
}

}  // namespace brakvo::commands
