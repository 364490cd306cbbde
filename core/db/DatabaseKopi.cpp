#include "db/DatabaseKopi.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace brakvo::db {

void kopierDatabase(Tilkobling& kilde, const std::filesystem::path& maal) {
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
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        } else {
            rc = sqlite3_errcode(ut);
        }
    }
    if (rc != SQLITE_OK) {
        std::string melding = ut ? sqlite3_errmsg(ut) : sqlite3_errstr(rc);
        if (melding == "not an error") melding = sqlite3_errstr(rc);
        sqlite3_close(ut);
        throw SqlFeil(melding, rc);
    }
    sqlite3_close(ut);
}

std::string kopiTidsstempel() {
    const std::time_t naa = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&naa, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d-%H-%M-%S", &utc);
    return buf;
}

}  // namespace brakvo::db
