#include "app/Oppstart.h"

#include <algorithm>

#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/Seeding.h"
#include "data/VedleggHelse.h"
#include "data/poster/Felter.h"
#include "grunn/Logg.h"
#include "grunn/LokalLagring.h"

namespace brakvo::app {

namespace {

// When due, the check runs and its result is kept per machine; the banner shows what it found.
Json vedleggHelsekontrollVedOppstart(Kontekst& k) {
    auto db = k.database().leie();
    data::VedleggDb vedlegg(*db, k.klokke());
    auto& lager = k.lager();
    auto resultat =
        data::kjorVedleggHelsekontroll(vedlegg, k.klokke(), lager.hent(data::kVedleggHelseNokkel),
                                       [&](const std::string& json) { lager.sett(data::kVedleggHelseNokkel, json); });
    return resultat ? data::tilJson(*resultat) : Json(nullptr);
}

}  // namespace

Json lastInnstillinger(db::Tilkobling& db, const grunn::Klokke& klokke) {
    data::KonfigurasjonDb konfigurasjonDb(db, klokke);
    auto konfigurasjon = konfigurasjonDb.hent();
    if (!konfigurasjon) return nullptr;
    const auto& synlige = konfigurasjon->synligeSeksjoner;
    auto firma = data::FirmaDb(db).hent();
    if (firma && firma->mvaRegistrert && std::find(synlige.begin(), synlige.end(), "mva") == synlige.end()) {
        konfigurasjonDb.sikreSynlig(konfigurasjon->id, "mva");
        konfigurasjon = konfigurasjonDb.hent();
    }
    return konfigurasjon ? data::tilJson(*konfigurasjon) : Json(nullptr);
}

Json kjorOppstart(Kontekst& k, db::Tilkobling& db) {
    // Phase 1 — seeding: the standard accounts, the company and settings rows, older data upgraded.
    grunn::logg("Starter seedHvisTom...");
    data::seedHvisTom(db, k.klokke());
    grunn::logg("Seed ferdig — klar til bruk");

    // Phase 2 — settings, read after the seeding so a first start sees its new settings row.
    Json konfigurasjon = lastInnstillinger(db, k.klokke());

    // Phase 3 — the background jobs, once per run; the reply does not wait for them.
    const auto tillegg = k.tilleggsjobber();
    Oppstartsjobber bakgrunn{tillegg.databaseKopi, [&k] { return vedleggHelsekontrollVedOppstart(k); },
                             tillegg.oppdateringssjekk};
    k.bakgrunnsjobber().start(std::move(bakgrunn));

    return {{"konfigurasjon", std::move(konfigurasjon)}};
}

}  // namespace brakvo::app
