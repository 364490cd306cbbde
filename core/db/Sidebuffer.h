#pragma once
// A larger page cache for the span of one large read, set back as it ends. A read that meets a
// year's lines in ledger order instead of the order they lie in the file comes back to the same
// pages many times; beyond SQLite's small default cache each return is a system call and a copy
// of the page. The cache has a fixed ceiling, so memory stays flat however large the books.
#include <cstdint>
#include <optional>

#include "db/Db.h"
#include "db/Pragmavakt.h"

namespace brakvo::db {

class Sidebuffer {
public:
    Sidebuffer(Tilkobling& db, std::int64_t kibibyte);

private:
    std::optional<Pragmavakt> hevet_;  // none when the cache was as large already
};

}  // namespace brakvo::db
