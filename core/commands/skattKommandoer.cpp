// Core commands of the tax estimate: the yearly parameter sets, the calculator and the scaling
// of a year-to-date income to a full year.
#include "commands/ReglerArgumenter.h"
#include "grunn/Klokke.h"
#include "regler/skatt/Skatteberegning.h"

namespace brakvo::kommandoer {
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
        linjer.push_back({{"trinn", l.trinn}, {"fra", l.fra.tekst()}, {"til", l.til.tekst()},
                          {"sats", l.sats.tekst()}, {"beloep", l.beloep.tekst()}});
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

const Registrering kommandoer[] = {
    {"skatt.satser",
     [](const Json&) {
         Json ut = Json::array();
         for (const auto& s : skatt::SKATTESATSER()) ut.push_back(satserJson(s));
         return ut;
     }},
    {"skatt.satserForAar",
     [](const Json& args) {
         const Argumenter a(args, "skatt.satserForAar");
         return satserJson(skatt::skattesatserForAar(heltallArg(a, "aar")));
     }},
    // Without a year the first set is used, as the calculator's own default.
    {"skatt.beregn",
     [](const Json& args) {
         const Argumenter a(args, "skatt.beregn");
         const auto aar = a.valgfrittHeltall("aar");
         const auto& satser = aar ? skatt::skattesatserForAar(heltallArg(a, "aar")) : skatt::SKATTESATSER().front();
         return resultatJson(skatt::beregnSkatt(desimalArg(a, "inntekt"), satser));
     }},
    {"skatt.ekstrapolerAarsinntekt",
     [](const Json& args) {
         const Argumenter a(args, "skatt.ekstrapolerAarsinntekt");
         const Dato dato = a.valgfriTekst("dato") ? datoArg(a, "dato") : klokke::iDag();
         return Json(skatt::ekstrapolerAarsinntekt(desimalArg(a, "inntekt"), dato).tekst());
     }},
};

}  // namespace
}  // namespace brakvo::kommandoer
