#include "app/imports/Utsatteindekser.h"

#include <algorithm>

namespace brakvo::imports {

namespace {

// Below this a file is written faster into the indexes as they stand than by building them again.
constexpr std::int64_t kMinsteImport = 500;

// While the indexes are built, SQLite sorts their keys on disk in runs of a few MB and merges them.
// With temporary storage in memory, as the import keeps it for its savepoints' pages, SQLite sorts
// every key of the file in memory instead. The connection's settings come back as the builds end,
// or fail. A connection with temporary tables open cannot move its temporary storage inside the
// transaction: it then sorts in memory as before.
class Sortering {
public:
    explicit Sortering(db::Tilkobling& db)
        : db_(db),
          cache_(db.hentEn("PRAGMA cache_size")->heltall("cache_size")),
          temp_(db.hentEn("PRAGMA temp_store")->heltall("temp_store")) {
        db_.kjorSkript("PRAGMA cache_size = -4096");
        try {
            db_.kjorSkript("PRAGMA temp_store = FILE");
        } catch (const db::SqlFeil&) {  // NOLINT(bugprone-empty-catch): sorted in memory, as said above
        }
    }
    ~Sortering() {
        try {
            db_.kjorSkript("PRAGMA cache_size = " + std::to_string(cache_) +
                           "; PRAGMA temp_store = " + std::to_string(temp_));
        } catch (...) {  // NOLINT(bugprone-empty-catch): the settings only tune speed and memory
        }
    }
    Sortering(const Sortering&) = delete;
    Sortering& operator=(const Sortering&) = delete;

private:
    db::Tilkobling& db_;
    std::int64_t cache_, temp_;
};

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
    const Sortering sortering(db_);
    for (const auto& sql : utsatt_) db_.kjorSkript(sql);
    utsatt_.clear();
}

}  // namespace brakvo::imports
