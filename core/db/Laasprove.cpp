/*
 * Probes for a lock with one read on a short-lived connection, rethrowing an SqlFeil only when it
 * means one.
 */
#include "db/Laasprove.h"

#include <sqlite3.h>

#include <system_error>

#include "db/Db.h"

namespace brakvo::db {

void provLaas(const std::filesystem::path& fil) {
    std::error_code ec;
    if (!std::filesystem::exists(fil, ec)) return;
    try {
        auto db = Tilkobling::aapneEksisterende(fil);
        sqlite3_busy_timeout(db->raa(), static_cast<int>(kLaasproveVent.count()));
        db->hentEn("SELECT count(*) FROM sqlite_master");
    } catch (const SqlFeil& e) {
        // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
        const int kode = e.kode() & 0xFF;
        if (kode == SQLITE_BUSY || kode == SQLITE_LOCKED) throw;
    }
}

}  // namespace brakvo::db
