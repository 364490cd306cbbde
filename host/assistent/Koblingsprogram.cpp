/*
 * Resolves the running executable's folder and looks there for a connector that can be started,
 * reporting file system errors as nullopt.
 */
#include "assistent/Koblingsprogram.h"

#include <unistd.h>

namespace brakvo::host {

namespace fs = std::filesystem;

std::optional<fs::path> programmappe() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

std::optional<fs::path> finnKoblingsprogram(const fs::path& mappe) {
    const fs::path kandidat = mappe / kKoblingsprogramNavn;
    std::error_code ec;
    // Both tests are needed: a folder can carry the execute bit too, and would pass access alone.
    if (!fs::is_regular_file(kandidat, ec) || ::access(kandidat.c_str(), X_OK) != 0) return std::nullopt;
    return kandidat;
}

}  // namespace brakvo::host
