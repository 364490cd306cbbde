// The register look-up for the customer editor and the onboarding wizard.
#include "commands/Kommandoregister.h"
#include "net/Brreg.h"

namespace brakvo::commands {

void brreg(Register& r) {
    // These eight keys mirror the object built in the lambda, and none is marked optional, so each
    // one is expected to hold a value.
    r.leggTilSvarform("HentEnhetFraBrreg",
                      "{organisasjonsnummer: tekst, navn: tekst, adresse: tekst, postnummer: tekst, poststed: tekst, "
                      "land: tekst, mvaRegistrert: flagg, organisasjonsform: tekst}");
    r.leggTil("brreg.hentEnhetFraBrreg", "HentEnhetFraBrreg", [](Okt& o, const Argumenter& a) {
        // The session is needed just for its context: addresses and settings together decide the
        // base URL for the look-up. The database is not used, so a reply changes nothing in the
        // books by itself.
        auto& k = o.kontekst();
        net::BrregEnhet e =
            net::hentEnhetFraBrreg(a.tekst("organisasjonsnummer"), net::brregBaseUrl(k.adresser(), k.innstilling()));
        return Json{{"organisasjonsnummer", e.organisasjonsnummer},
                    {"navn", e.navn},
                    {"adresse", e.adresse},
                    {"postnummer", e.postnummer},
                    {"poststed", e.poststed},
                    {"land", e.land},
                    {"mvaRegistrert", e.mvaRegistrert},
                    {"organisasjonsform", e.organisasjonsform}};
    });
}

}  // namespace brakvo::commands
