#pragma once
// A setting of the connection (a PRAGMA that holds a number) changed for a span of work and set
// back as the span ends, a failure included, so no later command runs with another's setting.
// The names and values are the program's own, never text from outside.
#include <cstdint>
#include <string>
#include <string_view>

#include "db/Db.h"

namespace brakvo::db {

class Pragmavakt {
public:
    // Sets `navn` to `verdi`; what SQLite refuses is thrown, and the setting stays as it was.
    Pragmavakt(Tilkobling& db, std::string navn, std::string_view verdi);
    ~Pragmavakt();
    Pragmavakt(const Pragmavakt&) = delete;
    Pragmavakt& operator=(const Pragmavakt&) = delete;

    // The value the setting had before, as the PRAGMA reads it.
    std::int64_t forrige() const { return forrige_; }

private:
    Tilkobling& db_;
    std::string navn_;
    std::int64_t forrige_;
};

}  // namespace brakvo::db
