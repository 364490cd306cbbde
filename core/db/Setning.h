#pragma once
// What every statement of a connection needs: its errors thrown as SqlFeil and its numbered
// placeholders bound from the given values.
#include <optional>
#include <string>

#include "db/Db.h"

namespace brakvo::db {

[[noreturn]] void kast(sqlite3* db, int rc);
// The text of an error of `db`: a write refused by `Tilkobling::sperrSkriving` gets its message.
std::string feiltekst(sqlite3* db, int rc, const char* sqliteTekst);
// Records (or, with nullopt, forgets) the message that refused writes of `db` carry.
void settSperremelding(sqlite3* db, const std::optional<std::string>& melding);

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
