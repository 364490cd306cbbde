/*
 * Makes the C++ head-account rule callable from SQL, by binding a one-argument callback to the
 * given connection.
 */
#include "db/Kontofunksjoner.h"

#include "db/Db.h"
#include "regler/Kontoklasser.h"

namespace brakvo::db {

namespace {
void hovedkonto(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Text that reads as an integer, such as '19201', passes too; NULL, fractions and other text
    // give NULL.
    if (sqlite3_value_numeric_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, regler::hovedkonto(sqlite3_value_int64(argv[0])));
}
}  // namespace

void registrerKontofunksjoner(sqlite3* db) {
    const int rc =
        sqlite3_create_function_v2(db, "hovedkonto", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   hovedkonto, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw SqlFeil(sqlite3_errmsg(db), rc);
}

}  // namespace brakvo::db
