#pragma once
// The numbered schema migrations, built into the program, and the names their history uses.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/Db.h"

namespace brakvo::db {

struct Migrasjon {
    std::int64_t versjon;
    std::string beskrivelse;
    std::string sql;  // the exact bytes of the file, CR LF and comments included
};

// All of them, in version order.
const std::vector<Migrasjon>& migrasjoner();
// Throws std::out_of_range for a version that is not in the list.
const Migrasjon& migrasjon(std::int64_t versjon);

// The history table: one row per applied migration. The backup leaves it out of its table dump
// and reads its highest version as the schema level.
inline constexpr const char* kMigrasjonsTabell = "_brakvo_migrasjoner";
inline constexpr std::int64_t kSisteMigrasjon = 25;

// SHA-384 (48 bytes) of the exact text: a changed byte or line end gives another checksum.
Blob migrasjonsChecksum(std::string_view sql);

}  // namespace brakvo::db
