/*
 * Gives two searches one idea of equal text: finnesI compares strings in memory, while inneholder
 * builds a LIKE pattern for columns folded by sok_fold. Since fold serves both sides, a connection
 * must pass through registrer before SQL can use the pattern.
 */
#include "data/Sok.h"

#include <sqlite3.h>

#include <utility>

#include "db/Db.h"
#include "grunn/Tekst.h"

namespace brakvo::data::sok {

std::string fold(std::string_view tekst) { return grunn::minuskler(tekst); }

namespace {

std::string sokbar(std::string_view tekst) {
    std::string ut = fold(tekst);
    // The search resumes after the replacement, so each occurrence is handled once.
    for (auto [fra, til] : {std::pair<std::string_view, std::string_view>{"\u00A0", " "}, {"\u2212", "-"}})
        for (auto pos = ut.find(fra); pos != std::string::npos; pos = ut.find(fra, pos + til.size()))
            ut.replace(pos, fra.size(), til);
    return ut;
}

}  // namespace

bool finnesI(std::string_view sok, std::initializer_list<std::string_view> visteTekster) {
    const std::string s = sokbar(grunn::trimmet(sok));
    if (s.empty()) return true;
    for (const auto tekst : visteTekster)
        if (sokbar(tekst).find(s) != std::string::npos) return true;
    return false;
}

std::string inneholder(std::string_view tekst) {
    std::string m = "%";
    for (char c : fold(tekst)) {
        // The escape character must itself be escaped. "50%" becomes "%50\%%", where only the
        // outer signs are wildcards.
        if (c == '%' || c == '_' || c == '\\') m += '\\';
        m += c;
    }
    m += '%';
    return m;
}

namespace {
void foldFunksjon(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Fetch the text before its byte count: the conversion to text can change the length.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string ut = fold(std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as ut dies on return.
    sqlite3_result_text64(ctx, ut.data(), ut.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}
}  // namespace

void registrer(db::Tilkobling& db) {
    std::lock_guard laas(db.laas());
    int rc = sqlite3_create_function_v2(db.raa(), "sok_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                        nullptr, foldFunksjon, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw db::SqlFeil(sqlite3_errmsg(db.raa()), rc);
}

}  // namespace brakvo::data::sok
