#include "domain/onboarding/Onboarding.h"

#include <type_traits>

#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "db/Db.h"
#include "domain/onboarding/Mvakontoplan.h"

namespace brakvo::onboarding {

namespace {

// The form's empty texts keep the stored values; the wizard never writes the map key.
void beholdTommeFelter(data::FirmaEndring& e) {
    data::FirmaEndring::felter(e, [](const char*, const char*, auto& felt) {
        if constexpr (std::is_same_v<std::decay_t<decltype(felt)>, std::optional<std::string>>)
            if (felt && felt->empty()) felt.reset();
    });
    e.googleMapsApiKey.reset();
    e.mvaRegistrert = e.mvaRegistrert.value_or(false);
}

}  // namespace

void fullforOnboarding(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& bransje) {
    db::Transaksjon t(db);
    data::KonfigurasjonDb konfigurasjon(db, klokke);
    if (auto k = konfigurasjon.hent()) {
        konfigurasjon.settBransje(k->id, bransje);
        konfigurasjon.markerOnboardingFullfort(k->id);
    }
    t.commit();
}

void lagreFirma(db::Tilkobling& db, const grunn::Klokke& klokke, const std::string& bransje,
                data::FirmaEndring skjema) {
    beholdTommeFelter(skjema);
    db::Transaksjon t(db);
    data::FirmaDb firmaDb(db);
    if (auto firma = firmaDb.hent()) firmaDb.oppdater(firma->id, skjema);
    if (*skjema.mvaRegistrert) {
        data::KonfigurasjonDb konfigurasjon(db, klokke);
        if (auto k = konfigurasjon.hent()) konfigurasjon.sikreSynlig(k->id, "mva");
        aktiverMvaKontoer(db, bransje);
    }
    // The preset replaces the list again; the settings load after the wizard adds "mva" back for
    // a VAT-registered company.
    fullforOnboarding(db, klokke, bransje);
    t.commit();
}

}  // namespace brakvo::onboarding
