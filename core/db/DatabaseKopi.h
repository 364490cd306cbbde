#pragma once
// Copies of the database file taken through SQLite, so a copy holds every committed change,
// also what still sits in the write-ahead log.
#include <filesystem>
#include <string>

#include "db/Db.h"
#include "grunn/Klokke.h"

namespace brakvo::db {

// Writes a complete copy of the open database to `maal` (replacing a file there). Throws SqlFeil.
void kopierDatabase(Tilkobling& kilde, const std::filesystem::path& maal);

// The clock's UTC time as "YYYY-MM-DD-HH-MM-SS", the time stamp of copy file names.
std::string kopiTidsstempel(const grunn::Klokke& klokke);

}  // namespace brakvo::db
