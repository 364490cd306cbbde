// The onboarding wizard's writes: skipping or finishing with a trade, and saving the company step.
#include "commands/Kommandoregister.h"
#include "domain/onboarding/Onboarding.h"

namespace brakvo::commands {
namespace {}  // namespace

void onboarding(Register& r) {
    r.leggTil("onboarding.fullfor", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        onboarding::fullforOnboarding(o.db(), o.klokke(), a.tekst("bransje"));
        return nullptr;
    });
    r.leggTil("onboarding.lagreFirma", "ingen", [](Okt& o, const Argumenter& a) -> Json {
        onboarding::lagreFirma(o.db(), o.klokke(), a.tekst("bransje"), a.post<data::FirmaEndring>("firma"));
        return nullptr;
    });
}
}  // namespace brakvo::commands
