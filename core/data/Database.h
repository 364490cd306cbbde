#pragma once
// The one database handle of the run. The first call repairs a stale migration checksum (a
// failure there is only logged), loads the database (creating and migrating it when needed) and
// keeps the connection; later calls return the same one. A failed load keeps nothing, so the
// next call tries again.
#include <functional>

#include "db/Db.h"

namespace brakvo::data {

db::Tilkobling& getDb();

// Closes the handle and runs `arbeid` while no call can open it again (a restore replaces the
// file); the next getDb() opens the database afresh.
void medDatabaseLukket(const std::function<void()>& arbeid);

// Closes and forgets the handle, so the next getDb() opens the database afresh (tests point
// XDG_CONFIG_HOME at a new folder first).
void tilbakestillForTest();

}  // namespace brakvo::data
