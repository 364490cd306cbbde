#include "db/Skrivesperre.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>

#include "db/Setning.h"
#include "db/Setningsbuffer.h"

namespace brakvo::db {

namespace {

// Everything that changes the file or opens a transaction (which could take its write lock).
int nektSkriving(void*, int handling, const char* a, const char*, const char*, const char*) {
    switch (handling) {
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_FUNCTION:
        case SQLITE_PRAGMA:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_TRANSACTION:
            return a && std::strcmp(a, "BEGIN") == 0 ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_SAVEPOINT:
            return a && std::strcmp(a, "BEGIN") == 0 ? SQLITE_DENY : SQLITE_OK;
        default:
            return SQLITE_DENY;
    }
}

}  // namespace

void sperrSkriving(Tilkobling& db, const Sperregrunn& grunn) {
    std::lock_guard lk(db.laas());
    settSperregrunn(db.raa(), grunn);
    sqlite3_set_authorizer(db.raa(), nektSkriving, nullptr);
    // The refusal is decided as a statement is prepared, so none prepared before it may run on.
    Setningsbuffer::av(db.raa()).toem();
}

void aapneSkriving(Tilkobling& db) {
    std::lock_guard lk(db.laas());
    sqlite3_set_authorizer(db.raa(), nullptr, nullptr);
    settSperregrunn(db.raa(), std::nullopt);
}

void medSkrivesperre(Tilkoblingseier& eier, const Sperregrunn& grunn, const std::function<void()>& arbeid) {
    std::optional<Leie> leie;
    try {
        leie.emplace(eier.leie());
    } catch (const std::exception&) {
        return arbeid();
    }
    sperrSkriving(**leie, grunn);
    struct Opphev {
        Tilkobling& db;
        ~Opphev() { aapneSkriving(db); }
    } opphev{**leie};
    arbeid();
}

}  // namespace brakvo::db
