#pragma once
// The start-up sequence behind the page's first call: the seeding, the settings (with "mva"
// shown for a VAT-registered company), then the three background jobs, started once per run.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Kontekst.h"
#include "db/Db.h"

namespace brakvo::app {

// Seeds the database (on `db`, the caller's lease), loads the settings and starts the context's
// background jobs (the first time only); each job takes a lease of its own for its work.
// {"konfigurasjon": the settings record, or null}. Throws what the seeding or the settings throw.
Json kjorOppstart(Kontekst& kontekst, db::Tilkobling& db);

// The settings record, after adding "mva" to the visible sections of a VAT-registered company
// that lacks it; null when there is no settings row.
Json lastInnstillinger(db::Tilkobling& db, const grunn::Klokke& klokke);

}  // namespace brakvo::app
