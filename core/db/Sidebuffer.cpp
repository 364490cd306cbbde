#include "db/Sidebuffer.h"

#include <string>

namespace brakvo::db {

// A smaller cache gives its pages back at once as the span ends.
Sidebuffer::Sidebuffer(Tilkobling& db, std::int64_t kibibyte) {
    const std::int64_t foer = db.hentEn("PRAGMA cache_size")->heltall("cache_size");  // pages, or KiB when negative
    const std::int64_t naa = foer < 0 ? -foer : foer * db.hentEn("PRAGMA page_size")->heltall("page_size") / 1024;
    if (naa < kibibyte) hevet_.emplace(db, "cache_size", std::to_string(-kibibyte));  // never made smaller
}

}  // namespace brakvo::db
