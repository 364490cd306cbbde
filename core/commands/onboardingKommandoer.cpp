// The onboarding wizard's writes: skipping or finishing with a trade, and saving the company step.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "domain/onboarding/Onboarding.h"

namespace brakvo::kommandoer {
namespace {

const bool registrert = [] {
    registrer("onboarding.fullfor", [](const Argumenter& a) -> Json {
        onboarding::fullforOnboarding(data::getDb(), a.tekst("bransje"));
        return nullptr;
    });
    registrer("onboarding.lagreFirma", [](const Argumenter& a) -> Json {
        onboarding::lagreFirma(data::getDb(), a.tekst("bransje"), post<data::FirmaEndring>(a, "firma"));
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
