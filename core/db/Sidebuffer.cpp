#include "db/Sidebuffer.h"

#include <string>

namespace brakvo::db {

Sidebuffer::Sidebuffer(Tilkobling& db, std::int64_t kibibyte)
    : db_(db), forrige_(db.hentEn("PRAGMA cache_size")->heltall("cache_size")) {
    const std::int64_t naa =
        forrige_ < 0 ? -forrige_ : forrige_ * db.hentEn("PRAGMA page_size")->heltall("page_size") / 1024;
    if (naa < kibibyte) db_.kjorSkript("PRAGMA cache_size = " + std::to_string(-kibibyte));  // never made smaller
}

Sidebuffer::~Sidebuffer() {
    try {
        // A smaller cache gives its pages back at once.
        db_.kjorSkript("PRAGMA cache_size = " + std::to_string(forrige_));
    } catch (...) {  // NOLINT(bugprone-empty-catch): the setting only tunes speed; nothing to undo
    }
}

}  // namespace brakvo::db
