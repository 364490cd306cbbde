#pragma once
// Brings one database file up to a list of migrations, recording each in the history table.
#include <cstdint>
#include <functional>
#include <vector>

#include "db/Db.h"
#include "db/Migrasjoner.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::db {

// A refusal or a failed migration. The text is the one the start-up screen shows:
//   "migration <v> is partially applied; …", "migration <v> was previously applied but is missing
//   in the resolved migrations", "migration <v> was previously applied but has been modified",
//   "while executing migration <v>: <SQLite error>", or the refusal of a foreign database file.
class MigreringsFeil : public grunn::BrakvoFeil {
public:
    MigreringsFeil(const std::string& melding, std::string kode) : grunn::BrakvoFeil(melding, std::move(kode)) {}
};

// Called once, before the first pending migration is applied to a file that already holds
// applied ones, with the schema level the file has (so a copy can be taken).
using FoerMigrering = std::function<void(std::int64_t naavaerendeNivaa)>;

// Verifies the recorded history against the list, then applies every version not yet recorded,
// each in one transaction together with its history row. Throws MigreringsFeil; a migration that
// fails leaves no trace, the ones before it stay applied.
void migrer(Tilkobling& db, const std::vector<Migrasjon>& liste, const FoerMigrering& foer = {});

}  // namespace brakvo::db
