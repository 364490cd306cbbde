#pragma once
// Makes a database that received migration 18 from an earlier text of it loadable again, by
// rewriting that one recorded checksum to the checksum of the built-in text. Touches nothing else.
#include <filesystem>
#include <string>

#include "grunn/DataMappe.h"

namespace brakvo::db {

// Outcome words: "reparert", "allerede-ok", "ingen-db", "ingen-migrasjonstabell",
// "v18-ikke-anvendt". Never creates the file. Throws std::runtime_error with the error text:
// "Kunne ikke åpne database: <SQLite error>", or the SQLite error alone for a failing statement.
std::string reparerMigrasjonChecksums(const std::filesystem::path& dbFil);
// For the data folder's database; throws "Fant ikke config-mappe: <error>" when there is none.
std::string reparerMigrasjonChecksums(const grunn::DataMappe& mappe);

}  // namespace brakvo::db
