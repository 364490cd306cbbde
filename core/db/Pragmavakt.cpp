#include "db/Pragmavakt.h"

#include <utility>

namespace brakvo::db {

Pragmavakt::Pragmavakt(Tilkobling& db, std::string navn, std::string_view verdi)
    : db_(db), navn_(std::move(navn)), forrige_(db.hentEn("PRAGMA " + navn_)->heltall(navn_)) {
    db_.kjorSkript("PRAGMA " + navn_ + " = " + std::string(verdi));
}

Pragmavakt::~Pragmavakt() {
    try {
        db_.kjorSkript("PRAGMA " + navn_ + " = " + std::to_string(forrige_));
    } catch (...) {  // NOLINT(bugprone-empty-catch): the settings kept this way tune speed and memory only
    }
}

}  // namespace brakvo::db
