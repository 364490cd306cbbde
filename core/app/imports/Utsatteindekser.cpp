#include "app/imports/Utsatteindekser.h"

#include <algorithm>

namespace brakvo::imports {

namespace {

// Below this a file is written faster into the indexes as they stand than by building them again.
constexpr std::int64_t kMinsteImport = 500;
// SQLite sorts an index's keys in memory up to the page cache's size before it writes them out in
// runs to merge: with the import's large cache the sort would hold a share of every row of the file.
constexpr const char* kSorteringsbuffer = "PRAGMA cache_size = -4096";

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
    // A failure on the way leaves the smaller cache to the rest of the failing import only: the
    // connection's own size comes back as the import's cache goes.
    const auto forrige = db_.hentEn("PRAGMA cache_size")->heltall("cache_size");
    db_.kjorSkript(kSorteringsbuffer);
    for (const auto& sql : utsatt_) db_.kjorSkript(sql);
    db_.kjorSkript("PRAGMA cache_size = " + std::to_string(forrige));
    utsatt_.clear();
}

}  // namespace brakvo::imports
