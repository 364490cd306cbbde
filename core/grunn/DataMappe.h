#pragma once
// Where the books live: the program's data folder and the database file in it.
#include <filesystem>
#include <string>

namespace brakvo::db {

inline constexpr const char* kDatabaseUrl = "sqlite:brakvo.db";
inline constexpr const char* kDatabaseFilnavn = "brakvo.db";

// $XDG_CONFIG_HOME/<identifier>, else ~/.config/<identifier>. Computes only; creates nothing.
// Throws std::runtime_error when neither variable gives a folder.
std::filesystem::path appKonfigMappe();
std::filesystem::path databaseSti();

}  // namespace brakvo::db
