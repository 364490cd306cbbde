#pragma once
// One pass over many rows run inside SQLite's own loop: the statement hands each row to a
// function of ours instead of stepping out to the caller for it. On a pass over a whole large
// table, stepping out and reading each column through the statement costs more than reading
// the table itself; values handed to a function cost next to nothing.
#include <functional>
#include <string_view>

#include "db/Db.h"

struct sqlite3_value;

namespace brakvo::db {

// A row handed to the function; valid only inside the callback of `passerRader`.
class Verdivisning {
public:
    Verdivisning(sqlite3_value** verdier, sqlite3_stmt* opphav) : v_(verdier), opphav_(opphav) {}
    Radvisning::Verdi verdi(int kolonne) const;
    std::int64_t heltall(int kolonne) const;
    // For messages about a value that cannot be read; the row's id is read from idKolonne.
    Kilde kilde(int kolonne, int idKolonne) const;

private:
    sqlite3_value** v_;
    sqlite3_stmt* opphav_;  // the same select list as a plain statement, which names the columns
};

// Calls `hver` with the columns `kolonner` of every row of `SELECT kolonner fraOgMed`, in the
// order the scan meets them (a plain table scan: by rowid). `fraOgMed` is the FROM clause and its
// WHERE, with $1, $2, … taken from `verdier`; it takes no ORDER BY, GROUP BY or LIMIT. What `hver`
// throws stops the pass and reaches the caller.
void passerRader(Tilkobling& db, std::string_view kolonner, std::string_view fraOgMed, const Verdier& verdier,
                 const std::function<void(const Verdivisning&)>& hver);

// Makes `passerRader` available on a newly opened connection.
void registrerRadpassering(sqlite3* db);

}  // namespace brakvo::db
