#include "grunn/DataMappe.h"

#include <cstdlib>
#include <stdexcept>

namespace brakvo::db {

std::filesystem::path appKonfigMappe() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / BRAKVO_IDENTIFIER;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / BRAKVO_IDENTIFIER;
    throw std::runtime_error("fant verken XDG_CONFIG_HOME eller HOME");
}

std::filesystem::path databaseSti() { return appKonfigMappe() / kDatabaseFilnavn; }

}  // namespace brakvo::db
