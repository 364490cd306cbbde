// The tax estimate screen's one command: the year's result, the estimate on it or on the owner's
// own income figure, and the advance-tax instalments.
#include "commands/Kommandoregister.h"
#include "data/poster/JsonVerdier.h"
#include "domain/skatt/Skatteestimat.h"

namespace brakvo::commands {

void skatteberegning(Register& r) {
    r.leggTilSvarform(
        "Estimat",
        "{aarsresultat: tekst, naeringsinntekt: tekst, personskatt: tekst, trygdeavgift: tekst, trinnskatt: tekst, "
        "totalSkatt: tekst, effektivSats: tekst, nettoEtterSkatt: tekst, forskuddPerKvartal: tekst, forskuddsfrister: "
        "[tekst], satsAar: heltall, detaljer: {personfradragBrukt: tekst, inntektEtterFradrag: tekst, "
        "trinnskattLinjer: [{trinn: heltall, fra: tekst, til: tekst, sats: tekst, beloep: tekst}], trygdeavgiftSats: "
        "tekst, trygdeavgiftNedreGrense: tekst}}");
    r.leggTil("skatteberegning.estimat", "Estimat", [](Okt& o, const Argumenter& a) {
        const auto e =
            skatt::beregnSkatteestimat(o.db(), o.klokke(), a.heltall<int>("aar"), a.valgfriDesimal("inntekt"));
        const auto& s = e.skatt;
        Json linjer = Json::array();
        for (const auto& l : s.trinnskattLinjer)
            linjer.push_back({{"trinn", l.trinn},
                              {"fra", l.fra.tekst()},
                              {"til", l.til.tekst()},
                              {"sats", l.sats.tekst()},
                              {"beloep", l.beloep.tekst()}});
        return Json{{"aarsresultat", e.aarsresultat.tekst()},
                    {"naeringsinntekt", s.naeringsinntekt.tekst()},
                    {"personskatt", s.alminneligSkatt.tekst()},
                    {"trygdeavgift", s.trygdeavgift.tekst()},
                    {"trinnskatt", s.trinnskatt.tekst()},
                    {"totalSkatt", s.totalSkatt.tekst()},
                    {"effektivSats", s.effektivSatsProsent.tekst()},
                    {"nettoEtterSkatt", s.nettoEtterSkatt.tekst()},
                    {"forskuddPerKvartal", e.forskuddPerKvartal.tekst()},
                    {"forskuddsfrister", e.forskuddsfrister},
                    {"satsAar", e.satsAar},
                    {"detaljer",
                     {{"personfradragBrukt", s.personfradragBrukt.tekst()},
                      {"inntektEtterFradrag", s.inntektEtterPersonfradrag.tekst()},
                      {"trinnskattLinjer", linjer},
                      {"trygdeavgiftSats", s.satser.trygdeavgiftSats.tekst()},
                      {"trygdeavgiftNedreGrense", s.satser.trygdeavgiftNedreGrense.tekst()}}}};
    });
}

}  // namespace brakvo::commands
