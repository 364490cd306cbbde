#pragma once
// Whether another program holds the books' file locked, asked once as the books open: each
// statement of the opening (the checksum repair, the migration check, the load) would otherwise
// wait the full busy timeout before failing, and the owner look at "Starter Brakvo..." as long.
#include <chrono>
#include <filesystem>

namespace brakvo::db {

// Long enough for another program's write to end, far shorter than the busy timeout.
inline constexpr std::chrono::milliseconds kLaasproveVent{200};

// Throws SqlFeil (SQLITE_BUSY or SQLITE_LOCKED) when `fil` cannot be read within kLaasproveVent
// for another connection's lock. A file that is not there, and any other fault, are left to the
// load, which reports them.
void provLaas(const std::filesystem::path& fil);

}  // namespace brakvo::db
