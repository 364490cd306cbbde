#pragma once
// The assistant connector "brakvo-mcp": a separate program that the AI client starts. It counts
// only as a regular, executable file beside this program's own executable (the package installs
// both in one folder); a folder of that name, or any path outside that folder, never does.
#include <filesystem>
#include <optional>

namespace brakvo::host {

inline constexpr const char* kKoblingsprogramNavn = "brakvo-mcp";

// The folder of the running executable; nullopt when the system does not tell.
std::optional<std::filesystem::path> programmappe();

// `programmappe`/brakvo-mcp when it is a regular file this user may execute (a link is followed).
std::optional<std::filesystem::path> finnKoblingsprogram(const std::filesystem::path& programmappe);

}  // namespace brakvo::host
