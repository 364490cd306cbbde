#include "db/Radpassering.h"

#include <sqlite3.h>

#include <exception>
#include <string>

#include "db/Setning.h"
#include "db/Setningsbuffer.h"

namespace brakvo::db {

namespace {

constexpr const char* kFunksjon = "brakvo_rad";
constexpr const char* kMottakerType = "brakvo::db::Mottaker";

struct Mottaker {
    const std::function<void(const Verdivisning&)>& hver;
    sqlite3_stmt* opphav;
    std::exception_ptr feil;
};

// An aggregate, so SQLite calls it once per row inside its own loop; its first argument is the
// receiver, bound as a pointer that no SQL text can make. It is kept in the aggregate's own
// memory at the first row, sparing the check of the pointer's type at every row after it.
void steg(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the aggregate's memory holds the pointer itself
    auto** plass = static_cast<Mottaker**>(sqlite3_aggregate_context(ctx, sizeof(Mottaker*)));
    if (!plass) return sqlite3_result_error_nomem(ctx);
    if (!*plass) *plass = static_cast<Mottaker*>(sqlite3_value_pointer(argv[0], kMottakerType));
    Mottaker* m = *plass;
    if (!m) return sqlite3_result_error(ctx, "brakvo_rad: ingen mottaker", -1);
    try {
        m->hver(Verdivisning(argv + 1, m->opphav));
    } catch (...) {
        // Nothing may unwind through SQLite's frames: kept, the statement stopped, rethrown.
        m->feil = std::current_exception();
        sqlite3_result_error(ctx, "brakvo_rad: avbrutt", -1);
    }
}

void ferdig(sqlite3_context* ctx) { sqlite3_result_null(ctx); }

}  // namespace

Radvisning::Verdi Verdivisning::verdi(int i) const {
    sqlite3_value* v = v_[i];
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
            return std::span<const std::uint8_t>(p, static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
        default:
            return std::monostate{};
    }
}

std::int64_t Verdivisning::heltall(int i) const { return sqlite3_value_int64(v_[i]); }

Kilde Verdivisning::kilde(int i, int idKolonne) const {
    const char* tabell = sqlite3_column_table_name(opphav_, i);
    const char* navn = sqlite3_column_origin_name(opphav_, i);
    return {tabell ? tabell : "", navn ? navn : sqlite3_column_name(opphav_, i), heltall(idKolonne)};
}

void passerRader(Tilkobling& db, std::string_view kolonner, std::string_view fraOgMed, const Verdier& verdier,
                 const std::function<void(const Verdivisning&)>& hver) {
    std::lock_guard lk(db.laas());
    // Both kept by the connection: a caller passing an index range account by account runs
    // the same two statements hundreds of times.
    auto& buffer = Setningsbuffer::av(db.raa());
    const auto opphav = buffer.laan("SELECT " + std::string(kolonner) + " " + std::string(fraOgMed));
    const auto passering = buffer.laan(std::string("SELECT ") + kFunksjon + "($0, " + std::string(kolonner) + ") " +
                                       std::string(fraOgMed));
    sqlite3_stmt* const s = passering.setning();
    bind(db.raa(), s, verdier);
    Mottaker m{hver, opphav.setning(), nullptr};
    int rc = sqlite3_bind_pointer(s, sqlite3_bind_parameter_index(s, "$0"), &m, kMottakerType, nullptr);
    if (rc != SQLITE_OK) kast(db.raa(), rc);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (m.feil) std::rethrow_exception(m.feil);
    if (rc != SQLITE_DONE) kast(db.raa(), rc);
}

void registrerRadpassering(sqlite3* db) {
    const int rc = sqlite3_create_function_v2(db, kFunksjon, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                              steg, ferdig, nullptr);
    if (rc != SQLITE_OK) kast(db, rc);
}

}  // namespace brakvo::db
