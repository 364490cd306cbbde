#include "domain/saldo/Bevegelser.h"

#include <sqlite3.h>

#include <mutex>

namespace brakvo::saldo {

namespace {
struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning() { sqlite3_finalize(s); }
};

[[noreturn]] void kast(sqlite3* db) { throw db::SqlFeil(sqlite3_errmsg(db), sqlite3_errcode(db)); }

// A stored amount is a text; a number another program wrote into the column still counts.
void leggTil(Tekstsum& sum, sqlite3_stmt* s, int kolonne) {
    switch (sqlite3_column_type(s, kolonne)) {
        case SQLITE_TEXT:
            sum.leggTil(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, kolonne)),
                                         static_cast<std::size_t>(sqlite3_column_bytes(s, kolonne))));
            break;
        case SQLITE_INTEGER: sum.leggTil(Desimal(static_cast<std::int64_t>(sqlite3_column_int64(s, kolonne)))); break;
        case SQLITE_FLOAT: sum.leggTil(Desimal::fraDouble(sqlite3_column_double(s, kolonne))); break;
        default: break;  // NULL reads as 0
    }
}
}  // namespace

std::unordered_map<std::int64_t, Bevegelse> summerPerKonto(db::Tilkobling& db, std::string_view sql,
                                                           std::initializer_list<std::int64_t> verdier) {
    std::lock_guard lk(db.laas());
    sqlite3* raa = db.raa();
    Setning st;
    if (sqlite3_prepare_v2(raa, sql.data(), static_cast<int>(sql.size()), &st.s, nullptr) != SQLITE_OK) kast(raa);
    int i = 0;
    for (std::int64_t v : verdier)
        if (sqlite3_bind_int64(st.s, ++i, v) != SQLITE_OK) kast(raa);
    std::unordered_map<std::int64_t, Bevegelse> ut;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Bevegelse& b = ut[sqlite3_column_int64(st.s, 0)];
        leggTil(b.debet, st.s, 1);
        leggTil(b.kredit, st.s, 2);
    }
    if (rc != SQLITE_DONE) kast(raa);
    return ut;
}

}  // namespace brakvo::saldo
