// The register look-up for the customer editor and the onboarding wizard.
#include "commands/Kommandoregister.h"
#include "net/Brreg.h"

namespace brakvo::kommandoer {
namespace {

Registrering hent("brreg.hentEnhetFraBrreg", [](const Json& a) {
    Argumenter arg(a, "brreg.hentEnhetFraBrreg");
    net::BrregEnhet e = net::hentEnhetFraBrreg(arg.tekst("organisasjonsnummer"));
    return Json{{"organisasjonsnummer", e.organisasjonsnummer}, {"navn", e.navn},       {"adresse", e.adresse},
                {"postnummer", e.postnummer},                   {"poststed", e.poststed}, {"land", e.land},
                {"mvaRegistrert", e.mvaRegistrert},             {"organisasjonsform", e.organisasjonsform}};
});

}  // namespace
}  // namespace brakvo::kommandoer
