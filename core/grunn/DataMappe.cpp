#include "grunn/DataMappe.h"

#include <cstdlib>
#include <stdexcept>

namespace brakvo::db {

std::filesystem::path konfigHjem() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config";
    throw std::runtime_error("fant verken XDG_CONFIG_HOME eller HOME");
}

std::filesystem::path appKonfigMappe() { return konfigHjem() / BRAKVO_IDENTIFIER; }

std::filesystem::path databaseSti() { return appKonfigMappe() / kDatabaseFilnavn; }

}  // namespace brakvo::db
