#pragma once
// Temporary files for the system's viewer and the mail program: one private folder (mode 0700)
// per run, and files created in it exclusively (mode 0600, no link followed), so no other user
// reads an invoice or plants a link where one is written.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brakvo::grunn::tempfil {

// "brakvo-XXXXXX" under the system's temporary folder, made on first use and kept for the run. A
// copy of the path, as fjernPrivatMappe may run on another thread meanwhile.
std::filesystem::path privatMappe();
// The folder when this run has made it; none before (asking makes nothing).
std::optional<std::filesystem::path> laget();

// What a file name may hold on the file systems the program runs on.
inline constexpr std::size_t kMaksFilnavnBytes = 255;

// The name cut to kMaksFilnavnBytes bytes, its extension kept, no UTF-8 character cut in two (a
// file name made from a customer's name can be longer).
std::string kortetFilnavn(std::string_view navn);

// Removes this run's private folder with what is in it (at exit); nothing when none was made.
void fjernPrivatMappe();

// Removes the private folders that runs which have ended left under the temporary folder (a run
// killed before its exit): only this user's "brakvo-XXXXXX" folders whose owner process is gone.
void ryddForeldede();

// Creates `navn` (kortetFilnavn) in `mappe` and writes `data` to it; an earlier file of the same
// name in the folder is replaced by a new one. Returns the path.
std::filesystem::path skrivNy(const std::filesystem::path& mappe, const std::string& navn, std::string_view data);

}  // namespace brakvo::grunn::tempfil
