/*
 * Turns SQLite result codes into exceptions and fills a statement's placeholders from a list of
 * values. A bind that fails throws through `kast` and `kastFeil`, the same path callers use for
 * their own result codes. The reasons for refused writes sit in one map shared by the process,
 * keyed by the raw connection handle and guarded by a mutex of its own.
 */
#include "db/Setning.h"

#include <sqlite3.h>

#include <charconv>
#include <cstring>
#include <map>
#include <mutex>

namespace brakvo::db {

namespace {

std::mutex sperreLaas;
std::map<sqlite3*, Sperregrunn> sperregrunner;

}  // namespace

void settSperregrunn(sqlite3* db, const std::optional<Sperregrunn>& grunn) {
    std::lock_guard l(sperreLaas);
    if (grunn)
        sperregrunner[db] = *grunn;
    else
        sperregrunner.erase(db);
}

void kastFeil(sqlite3* db, int rc, const std::string& sqliteTekst) {
    // Extended codes carry the primary code in the low byte: 279 & 0xFF gives 23, SQLITE_AUTH.
    // With no reason recorded for the connection, the error goes on as a plain SqlFeil.
    if ((rc & 0xFF) == SQLITE_AUTH) {
        std::optional<Sperregrunn> grunn;
        {
            std::lock_guard l(sperreLaas);
            if (auto it = sperregrunner.find(db); it != sperregrunner.end()) grunn = it->second;
        }
        if (grunn) throw SkrivingSperret(*grunn, rc);
    }
    throw SqlFeil(sqliteTekst, rc);
}

[[noreturn]] void kast(sqlite3* db, int rc) { kastFeil(db, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); }

void bind(sqlite3* db, sqlite3_stmt* s, const Verdier& verdier, Binding binding) {
    const auto eierskap = binding == Binding::Laant ? SQLITE_STATIC : SQLITE_TRANSIENT;
    const int n = sqlite3_bind_parameter_count(s);
    for (int i = 1; i <= n; ++i) {
        std::size_t pos = static_cast<std::size_t>(i);
        // SQLite's index i follows the order of first appearance, so the number in the name
        // decides: in "$2, $1", index 1 takes verdier[1]. "$1a" stops the parse at the "a" and is
        // refused, while "$0" is skipped below, which leaves it free for the pointer `passerRader`
        // binds.
        if (const char* navn = sqlite3_bind_parameter_name(s, i)) {
            if (navn[0] != '$' && navn[0] != '?')
                throw SqlFeil(std::string("unsupported placeholder: ") + navn, SQLITE_RANGE);
            const char* tall = navn + 1;
            auto [p, ec] = std::from_chars(tall, tall + std::strlen(tall), pos);
            if (ec != std::errc() || *p != '\0')
                throw SqlFeil(std::string("unsupported placeholder: ") + navn, SQLITE_RANGE);
        }
        if (pos == 0 || pos > verdier.size()) continue;  // unbound placeholders stay NULL
        const Verdi& v = verdier[pos - 1];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(v))
            rc = sqlite3_bind_null(s, i);
        else if (auto* h = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(s, i, *h);
        else if (auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(s, i, *d);
        else if (auto* t = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text64(s, i, t->data(), t->size(), eierskap, SQLITE_UTF8);
        else {
            const auto& b = std::get<Blob>(v);
            rc = sqlite3_bind_blob64(s, i, b.data(), b.size(), eierskap);
        }
        if (rc != SQLITE_OK) kast(db, rc);
    }
}

Setning::~Setning() { sqlite3_finalize(s); }

}  // namespace brakvo::db
