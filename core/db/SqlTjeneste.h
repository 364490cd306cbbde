#pragma once
// The SQL service: opens the program's database file and brings it to the latest schema.
#include <filesystem>
#include <memory>
#include <string>

#include "db/Db.h"
#include "grunn/DataMappe.h"

namespace brakvo::db {

// Resolves "sqlite:<name>" against appKonfigMappe() (an absolute path, with or without the
// "sqlite:" prefix, is taken as it is). Throws std::runtime_error when there is no data folder.
std::filesystem::path databaseFil(const std::string& urlEllerSti);

// The SQL service's "load": resolves the URL, creates folder and file when absent (write-ahead
// logging from creation), opens a connection (foreign keys on, 5 s busy timeout) and, on the
// first load of that file in this process, applies every pending migration. A file that already
// has applied migrations is copied beside itself before the first pending one runs
// ("brakvo-FOR-MIGRERING-v<level>-<UTC time>.db"). Throws SqlFeil, MigreringsFeil or
// std::runtime_error with the texts the start-up screen shows; a failed load can be retried.
std::unique_ptr<Tilkobling> lastDatabase(const std::string& urlEllerSti = kDatabaseUrl);

}  // namespace brakvo::db
