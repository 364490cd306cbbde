/*
 * Copies an open database into another file through SQLite's backup interface and makes the time
 * stamp for such a file's name.
 */
#include "db/DatabaseKopi.h"

#include <sqlite3.h>

#include "grunn/Klokke.h"

namespace brakvo::db {

void kopierDatabase(Tilkobling& kilde, const std::filesystem::path& maal) {
    // Held for the whole copy, so other threads that take this connection's lock wait until it is
    // done.
    std::lock_guard lk(kilde.laas());
    sqlite3* ut = nullptr;
    int rc = sqlite3_open_v2(maal.string().c_str(), &ut, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(ut, 5000);
        sqlite3_backup* b = sqlite3_backup_init(ut, "main", kilde.raa(), "main");
        if (b) {
            // All pages in one step: the copy is one consistent snapshot.
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            // A finished backup reports DONE, not OK; any other result goes on to the error
            // branch.
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(ut);
        }
    }
    if (rc != SQLITE_OK) {
        // The text is copied before the close below, which frees the handle that owns it.
        std::string melding = ut ? sqlite3_errmsg(ut) : sqlite3_errstr(rc);
        if (melding == "not an error") melding = sqlite3_errstr(rc);
        sqlite3_close(ut);
        throw SqlFeil(melding, rc);
    }
    sqlite3_close(ut);
}

std::string kopiTidsstempel(const grunn::Klokke& klokke) {
    // 2026-03-05T14:07:09.123Z → 2026-03-05-14-07-09, as the names of the other database copies.
    std::string t = klokke.naaIso().substr(0, 19);
    for (char& c : t)
        if (c == ':' || c == 'T') c = '-';
    return t;
}

}  // namespace brakvo::db
