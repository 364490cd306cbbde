// The tax estimate screen's one command: the year's result, the estimate on it or on the owner's
// own income figure, and the advance-tax instalments.
#include "commands/Kommandoregister.h"
#include "data/poster/Felter.h"
#include "domain/skatt/Skatteestimat.h"

namespace brakvo::commands {

void skatteberegning(Register& r) {
    r.leggTil("skatteberegning.estimat", "Skatteestimatvisning", [](Okt& o, const Argumenter& a) {
        return data::tilJson(skatt::visning(
            skatt::beregnSkatteestimat(o.db(), o.klokke(), a.heltall<int>("aar"), a.valgfriDesimal("inntekt"))));
    });
}

}  // namespace brakvo::commands
