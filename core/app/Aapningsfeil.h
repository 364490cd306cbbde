#pragma once
// Why the books could not be opened, in words the owner can act on: SQLite's own ("database is
// locked", "database or disk is full", "file is not a database") say neither what is wrong nor
// what to do.
#include <filesystem>
#include <optional>

#include "app/Kontekst.h"
#include "db/Db.h"
#include "grunn/BrakvoFeil.h"

namespace brakvo::app {

// How many of the newest database copies a damaged book's message offers to restore.
inline constexpr std::size_t kKopierVedSkade = 5;

// The owner's error for a load of `fil` that failed with `feil`: a lock held by another program
// (kode "regnskap_laast"), a full disk ("disk_full"), a file that is no database or is damaged
// ("regnskap_skadet", with the newest copies {sti, navn, tidspunkt} in "kopier"), a file the
// program may not open ("regnskap_utilgjengelig"). Nullopt for other errors, which keep their text.
std::optional<grunn::BrakvoFeil> aapningsfeil(Kontekst& k, const std::filesystem::path& fil, const db::SqlFeil& feil);

}  // namespace brakvo::app
