#include "app/Oppstart.h"

#include <algorithm>
#include <mutex>

#include "data/FirmaDb.h"
#include "data/KonfigurasjonDb.h"
#include "data/Seeding.h"
#include "data/VedleggHelse.h"
#include "data/poster/Felter.h"
#include "grunn/Logg.h"
#include "grunn/LokalLagring.h"

namespace brakvo::app {

namespace {

struct Tilleggsjobber {
    std::mutex laas;
    std::function<std::optional<std::string>()> databaseKopi;
    std::function<std::optional<Json>()> oppdateringssjekk;
};

Tilleggsjobber& tilleggsjobber() {
    static Tilleggsjobber t;
    return t;
}

// When due, the check runs and its result is kept per machine; the banner shows what it found.
Json vedleggHelsekontrollVedOppstart(db::Tilkobling& db) {
    data::VedleggDb vedlegg(db);
    auto lager = data::LokalLagring::standard();
    auto resultat = data::kjorVedleggHelsekontroll(vedlegg, lager.hent(data::kVedleggHelseNokkel),
                                                   [&](const std::string& json) { lager.sett(data::kVedleggHelseNokkel, json); });
    return resultat ? data::tilJson(*resultat) : Json(nullptr);
}

}  // namespace

void settDatabaseKopiJobb(std::function<std::optional<std::string>()> jobb) {
    std::lock_guard l(tilleggsjobber().laas);
    tilleggsjobber().databaseKopi = std::move(jobb);
}

void settOppdateringsJobb(std::function<std::optional<Json>()> jobb) {
    std::lock_guard l(tilleggsjobber().laas);
    tilleggsjobber().oppdateringssjekk = std::move(jobb);
}

Json lastInnstillinger(db::Tilkobling& db) {
    data::KonfigurasjonDb konfigurasjonDb(db);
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

Json kjorOppstart(db::Tilkobling& db, Bakgrunnsjobber& jobber) {
    // Phase 1 — seeding: the standard accounts, the company and settings rows, older data upgraded.
    logg("Starter seedHvisTom...");
    data::seedHvisTom(db);
    logg("Seed ferdig — klar til bruk");

    // Phase 2 — settings, read after the seeding so a first start sees its new settings row.
    Json konfigurasjon = lastInnstillinger(db);

    // Phase 3 — the background jobs, once per run; the reply does not wait for them.
    Oppstartsjobber bakgrunn;
    {
        std::lock_guard l(tilleggsjobber().laas);
        bakgrunn.databaseKopi = tilleggsjobber().databaseKopi;
        bakgrunn.oppdateringssjekk = tilleggsjobber().oppdateringssjekk;
    }
    bakgrunn.vedleggHelsekontroll = [&db] { return vedleggHelsekontrollVedOppstart(db); };
    jobber.start(std::move(bakgrunn));

    return {{"konfigurasjon", std::move(konfigurasjon)}};
}

}  // namespace brakvo::app
