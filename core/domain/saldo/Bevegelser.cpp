#include "domain/saldo/Bevegelser.h"

#include <sqlite3.h>

#include <mutex>
#include <string>

#include "data/poster/Radverdier.h"

namespace brakvo::saldo {

namespace {
struct Setning {
    sqlite3_stmt* s = nullptr;
    ~Setning() { sqlite3_finalize(s); }
};

constexpr int kLinjeId = 3;

[[noreturn]] void kast(sqlite3* db) { throw db::SqlFeil(sqlite3_errmsg(db), sqlite3_errcode(db)); }

std::string_view tekst(sqlite3_stmt* s, int kolonne) {
    return {reinterpret_cast<const char*>(sqlite3_column_text(s, kolonne)),
            static_cast<std::size_t>(sqlite3_column_bytes(s, kolonne))};
}

// A stored amount is a text; a number another program wrote into the column still counts. One
// that cannot be read is named by its table, column and line id, as rows read elsewhere are.
void leggTil(Tekstsum& sum, sqlite3_stmt* s, int kolonne) {
    try {
        switch (sqlite3_column_type(s, kolonne)) {
            case SQLITE_TEXT: sum.leggTil(tekst(s, kolonne)); break;
            case SQLITE_INTEGER: sum.leggTil(Desimal(static_cast<std::int64_t>(sqlite3_column_int64(s, kolonne)))); break;
            case SQLITE_FLOAT: sum.leggTil(Desimal::fraDouble(sqlite3_column_double(s, kolonne))); break;
            default: break;  // NULL reads as 0
        }
    } catch (const DesimalFeil&) {
        const char* tabell = sqlite3_column_table_name(s, kolonne);
        const char* navn = sqlite3_column_origin_name(s, kolonne);
        const db::Kilde kilde{tabell ? tabell : "", navn ? navn : sqlite3_column_name(s, kolonne),
                              sqlite3_column_int64(s, kLinjeId)};
        throw DesimalFeil(data::ugyldigLagretTall(std::string(tekst(s, kolonne)), kilde));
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
