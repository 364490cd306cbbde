// Core commands of the tax estimate: the yearly parameter sets, the calculator and the scaling
// of a year-to-date income to a full year.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "grunn/Klokke.h"
#include "regler/skatt/Skatteberegning.h"

namespace brakvo::commands {

void skatt(Register& r) {
    r.leggTil("skatt.satser", "[Skattesatser]", [](Okt&, const Argumenter&) {
        const auto satser = skatt::SKATTESATSER();
        return data::tilJson(std::vector<skatt::Skattesatser>(satser.begin(), satser.end()));
    });
    r.leggTil("skatt.satserForAar", "Skattesatser", [](Okt&, const Argumenter& a) {
        return data::tilJson(skatt::skattesatserForAar(a.heltall<int>("aar")));
    });
    // Without a year the clock's year is taken: an estimate made in 2026 uses the 2026 rates.
    r.leggTil("skatt.beregn", "Skatteresultat", [](Okt& o, const Argumenter& a) {
        const int aar = a.valgfrittHeltall<int>("aar").value_or(o.klokke().iDag().aar);
        return data::tilJson(skatt::beregnSkatt(a.desimal("inntekt"), skatt::skattesatserForAar(aar)));
    });
    r.leggTil("skatt.ekstrapolerAarsinntekt", "tekst", [](Okt& o, const Argumenter& a) {
        const grunn::Dato dato = a.valgfriDato("dato").value_or(o.klokke().iDag());
        return Json(skatt::ekstrapolerAarsinntekt(a.desimal("inntekt"), dato).tekst());
    });
}

}  // namespace brakvo::commands
