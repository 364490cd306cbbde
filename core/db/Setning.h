#pragma once
// What every statement of a connection needs: its errors thrown as SqlFeil and its numbered
// placeholders bound from the given values.
#include <optional>
#include <string>

#include "db/Db.h"
#include "db/Skrivesperre.h"

namespace brakvo::db {

[[noreturn]] void kast(sqlite3* db, int rc);
// Throws the error of `db`: a write refused by `sperrSkriving` as SkrivingSperret, with its reason.
[[noreturn]] void kastFeil(sqlite3* db, int rc, const std::string& sqliteTekst);
// Records (or, with nullopt, forgets) why writes of `db` are refused.
void settSperregrunn(sqlite3* db, const std::optional<Sperregrunn>& grunn);

// How text and bytes reach SQLite: copied, or lent without a copy. Lent values must outlive every
// step of the statement and the reset that clears its bindings.
enum class Binding { Kopi, Laant };

// "$N" and "?N" take value N; a bare "?" takes the number SQLite gave it (the largest so far + 1).
// A placeholder beyond the values, or "$0", stays NULL.
void bind(sqlite3* db, sqlite3_stmt* s, const Verdier& verdier, Binding binding = Binding::Kopi);

// A prepared statement, finalised when it goes.
struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning();
};

}  // namespace brakvo::db
