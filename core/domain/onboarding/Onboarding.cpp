#include "domain/onboarding/Onboarding.h"

#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "db/Db.h"

namespace brakvo::onboarding {

namespace {

std::optional<std::string> hvisUtfylt(const std::string& tekst) {
    return tekst.empty() ? std::nullopt : std::optional(tekst);
}

data::FirmaEndring endringFra(const FirmaSkjema& s) {
    data::FirmaEndring e;
    e.navn = hvisUtfylt(s.navn);
    e.organisasjonsnummer = hvisUtfylt(s.organisasjonsnummer);
    e.adresse = hvisUtfylt(s.adresse);
    e.postnummer = hvisUtfylt(s.postnummer);
    e.poststed = hvisUtfylt(s.poststed);
    e.epost = hvisUtfylt(s.epost);
    e.telefon = hvisUtfylt(s.telefon);
    e.bankkonto = hvisUtfylt(s.bankkonto);
    e.mvaRegistrert = s.mvaRegistrert;
    e.regnskapsaarStart = hvisUtfylt(s.regnskapsaarStart);
    return e;
}

}  // namespace

void fullforOnboarding(db::Tilkobling& db, const std::string& bransje) {
    db::Transaksjon t(db);
    data::KonfigurasjonDb konfigurasjon(db);
    if (auto k = konfigurasjon.hent()) {
        konfigurasjon.settBransje(k->id, bransje);
        konfigurasjon.markerOnboardingFullfort(k->id);
    }
    t.commit();
}

void lagreFirma(db::Tilkobling& db, const std::string& bransje, const FirmaSkjema& skjema) {
    db::Transaksjon t(db);
    data::FirmaDb firmaDb(db);
    if (auto firma = firmaDb.hent()) firmaDb.oppdater(firma->id, endringFra(skjema));
    if (skjema.mvaRegistrert) {
        data::KonfigurasjonDb konfigurasjon(db);
        if (auto k = konfigurasjon.hent()) konfigurasjon.sikreSynlig(k->id, "mva");
    }
    // The preset replaces the list again; the settings load after the wizard adds "mva" back for
    // a VAT-registered company.
    fullforOnboarding(db, bransje);
    t.commit();
}

}  // namespace brakvo::onboarding
