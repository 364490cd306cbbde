/*
 * Opens the shared database connection on demand, with one mutex guarding both opening and
 * closing.
 */
#include "data/Database.h"

#include <iostream>
#include <memory>
#include <mutex>

#include "data/Sok.h"
#include "db/ChecksumReparasjon.h"
#include "db/SqlTjeneste.h"

namespace brakvo::data {
namespace {
std::mutex gLaas;
std::unique_ptr<db::Tilkobling> gHandle;
}  // namespace

db::Tilkobling& getDb() {
    std::lock_guard lock(gLaas);
    if (gHandle) return *gHandle;
    try {
        db::reparerMigrasjonChecksums();
    } catch (const std::exception& e) {
        std::cerr << "[Brakvo] Migrasjons-checksum-reparasjon feilet: " << e.what() << '\n';
    }
    auto ny = db::lastDatabase();
    // Done before gHandle takes over, so an exception here leaves no half-prepared connection
    // behind.
    sok::registrer(*ny);
    gHandle = std::move(ny);
    return *gHandle;
}

// References from earlier getDb() calls are invalid afterwards. arbeid must not call getDb()
// itself, since the lock is held and not recursive.
void medDatabaseLukket(const std::function<void()>& arbeid) {
    std::lock_guard lock(gLaas);
    gHandle.reset();
    arbeid();
}

void tilbakestillForTest() {
    std::lock_guard lock(gLaas);
    gHandle.reset();
}

}  // namespace brakvo::data
