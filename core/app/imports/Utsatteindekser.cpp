#include "app/imports/Utsatteindekser.h"

#include <algorithm>
#include <optional>

#include "db/Pragmavakt.h"

namespace brakvo::imports {

namespace {

// Below this a file is written faster into the indexes as they stand than by building them again.
constexpr std::int64_t kMinsteImport = 500;

}  // namespace

Utsatteindekser::Utsatteindekser(db::Tilkobling& db)
    : db_(db), bilagIBoka_(db.hentEn("SELECT count(*) AS n FROM bilag")->heltall("n")) {}

void Utsatteindekser::foranSkriving(std::int64_t igjen) {
    if (vurdert_) return;
    vurdert_ = true;
    if (igjen < std::max(kMinsteImport, bilagIBoka_)) return;
    // Indexes of constraints have no text of their own and stay: they guard what is written.
    const auto rader = db_.hent(
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('bilag', 'bilagslinje')"
        " AND sql IS NOT NULL AND name <> 'idx_bilagslinje_bilag' ORDER BY name");
    for (const auto& r : rader) {
        std::string navn = r.tekst("name");
        for (std::size_t p = 0; (p = navn.find('"', p)) != std::string::npos; p += 2) navn.insert(p, 1, '"');
        db_.kjorSkript("DROP INDEX \"" + navn + "\"");
        utsatt_.push_back(r.tekst("sql"));
    }
}

void Utsatteindekser::bygg() {
    if (utsatt_.empty()) return;
    // SQLite sorts an index's keys on disk in runs of the cache's size and merges them; with
    // temporary storage in memory, as the import keeps it for its savepoints' pages, it sorts every
    // key of the file in memory instead. A connection with temporary tables open cannot move its
    // temporary storage inside the transaction: it then sorts in memory as before.
    const db::Pragmavakt cache(db_, "cache_size", "-4096");
    std::optional<db::Pragmavakt> temp;
    try {
        temp.emplace(db_, "temp_store", "FILE");
    } catch (const db::SqlFeil&) {  // NOLINT(bugprone-empty-catch): sorted in memory, as said above
    }
    for (const auto& sql : utsatt_) db_.kjorSkript(sql);
    utsatt_.clear();
}

}  // namespace brakvo::imports
