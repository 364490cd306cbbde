#pragma once
// Writes a file so that it holds either the whole new content or what it held before: the
// content goes to a temporary file beside the target, reaches the disk (fsync), replaces the
// target in one rename, and the folder is synced so the rename survives a power cut too.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace brakvo::grunn {

// For a file only its owner may read: the books, their copies and archives, secrets.
inline constexpr std::filesystem::perms kBareEier =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// The error that stopped the write, or none. On an error the target is untouched and no
// temporary file is left. The path must be absolute and name a file. With `rettigheter` the new
// file has exactly those permissions from its creation on (a file holding secrets never shows
// its content under wider ones); else the usual ones under the umask.
std::error_code skrivAtomisk(const std::filesystem::path& sti, std::string_view innhold,
                             std::optional<std::filesystem::perms> rettigheter = std::nullopt) noexcept;

// The same, throwing BrakvoFeil ("Kunne ikke lagre filen "<sti>": <årsak>", kode skrivefeil).
void skrivFilAtomisk(const std::filesystem::path& sti, std::string_view innhold);

// For a writer that fills a file itself (a streamed XML file, a workbook): `skriv` gets the path
// of a new temporary file beside the target, created exclusively, and fills it; the file then
// replaces the target as above. When `skriv` throws, or the replace fails (BrakvoFeil as above),
// the target is untouched and no temporary file is left. `rettigheter` as for skrivAtomisk: the
// temporary file has them before `skriv` writes a byte (a writer that makes its own file beside
// it, as libzip does, takes them over).
void skrivFilAtomiskVia(const std::filesystem::path& sti,
                        const std::function<void(const std::filesystem::path&)>& skriv,
                        std::optional<std::filesystem::perms> rettigheter = std::nullopt);

// For a file another writer finished beside the target (a database copy): syncs it, renames it
// over the target and syncs the folder. On an error the finished file is left for the caller.
std::error_code erstattAtomisk(const std::filesystem::path& ferdig, const std::filesystem::path& sti) noexcept;

// The process id in the name of a temporary file the writes above make (".<name>.brakvo-<pid>-<n>.tmp",
// with what libzip or SQLite add behind it: ".XXXXXX", "-journal"), so a start can tell what a run
// that ended left behind; none for any other name.
std::optional<long> skriverAvMidlertidig(std::string_view navn) noexcept;

}  // namespace brakvo::grunn
