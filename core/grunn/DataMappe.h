#pragma once
// Where the books live: the program's data folder and the database file in it.
#include <filesystem>
#include <optional>
#include <string>

namespace brakvo::grunn {

inline constexpr const char* kDatabaseUrl = "sqlite:brakvo.db";
inline constexpr const char* kDatabaseFilnavn = "brakvo.db";

// $XDG_CONFIG_HOME/<identifier> (when absolute), else $HOME/.config/<identifier>; the values are
// read from the environment by the host, once. Computes only; creates nothing.
class DataMappe {
public:
    DataMappe() = default;  // no folder
    explicit DataMappe(std::filesystem::path sti) : sti_(std::move(sti)) {}
    static DataMappe fra(const std::optional<std::string>& xdgConfigHome, const std::optional<std::string>& home);

    // Throws std::runtime_error when neither variable gave a folder.
    std::filesystem::path sti() const;
    std::filesystem::path databaseSti() const { return sti() / kDatabaseFilnavn; }

private:
    std::optional<std::filesystem::path> sti_;
};

}  // namespace brakvo::grunn
