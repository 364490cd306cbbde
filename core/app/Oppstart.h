#pragma once
// The start-up sequence behind the page's first call: the seeding, the settings (with "mva"
// shown for a VAT-registered company), then the three background jobs, started once per run.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Bakgrunnsjobber.h"
#include "db/Db.h"

namespace brakvo::app {

// Seeds the database, loads the settings and starts the background jobs (the first time only).
// {"konfigurasjon": the settings record, or null}. Throws what the seeding or the settings throw.
Json kjorOppstart(db::Tilkobling& db, Bakgrunnsjobber& jobber);

// The settings record, after adding "mva" to the visible sections of a VAT-registered company
// that lacks it; null when there is no settings row.
Json lastInnstillinger(db::Tilkobling& db);

// The jobs that other parts of the program provide (the database-file copy, the update check);
// a job that is not set says so in the log and does nothing.
void settDatabaseKopiJobb(std::function<std::optional<std::string>()> jobb);
void settOppdateringsJobb(std::function<std::optional<Json>()> jobb);

}  // namespace brakvo::app
