#pragma once
// The SQL service: opens the program's database file and brings it to the latest schema.
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "db/Db.h"
#include "grunn/DataMappe.h"
#include "grunn/Klokke.h"

namespace brakvo::db {

// Resolves "sqlite:<name>" against the data folder (an absolute path, with or without the
// "sqlite:" prefix, is taken as it is). Throws std::runtime_error when there is no data folder.
std::filesystem::path databaseFil(const std::string& urlEllerSti, const grunn::DataMappe& mappe);

// Files whose migrations ran in this run (the context keeps one set); later loads only open
// them. Held while migrating, so two loads at once cannot both apply the same version.
class MigrerteFiler {
public:
    MigrerteFiler() = default;
    MigrerteFiler(const MigrerteFiler&) = delete;
    MigrerteFiler& operator=(const MigrerteFiler&) = delete;

private:
    friend std::unique_ptr<Tilkobling> lastDatabase(const std::filesystem::path&, MigrerteFiler&, const grunn::Klokke&);
    std::mutex laas_;
    std::set<std::string> filer_;
};

// The SQL service's "load": creates folder and file when absent (write-ahead logging from
// creation), opens a connection (foreign keys on, 5 s busy timeout) and, on the first load of
// that file in this run, applies every pending migration. A file that already
// has applied migrations is copied beside itself before the first pending one runs
// ("brakvo-FOR-MIGRERING-v<level>-<UTC time>.db"). Throws SqlFeil, MigreringsFeil or
// std::runtime_error with the texts the start-up screen shows; a failed load can be retried.
std::unique_ptr<Tilkobling> lastDatabase(const std::filesystem::path& fil, MigrerteFiler& migrerte,
                                         const grunn::Klokke& klokke);

}  // namespace brakvo::db
