#pragma once
// The AI assistant's configuration file (Claude Desktop's "claude_desktop_config.json"): whether
// it names our connector, and writing our entry into it while keeping everything else the owner
// or other programs put there.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "grunn/DataMappe.h"

namespace brakvo::host {

inline constexpr const char* kServernokkel = "brakvo";
// Far above any real configuration; a larger file is not read.
inline constexpr std::size_t kMaksKonfigBytes = 4 * 1024 * 1024;

// <XDG config home>/Claude/claude_desktop_config.json; the data folder is <XDG config home>/<identifier>.
std::filesystem::path claudeConfigSti(const grunn::DataMappe& dataMappe);

struct ClaudeTilkobling {
    bool konfigurert = false;    // "mcpServers"."brakvo" is an object
    bool skrivetilgang = false;  // and its "env"."BRAKVO_MCP_WRITE" is exactly the text "1"
};

// A file that is missing, unreadable or not JSON configures nothing.
ClaudeTilkobling lesTilkobling(const std::filesystem::path& konfig);

// The server entry for the connector at `program`, working on the database at `databaseSti`.
nlohmann::json serveroppforing(const std::filesystem::path& program, const std::filesystem::path& databaseSti,
                               bool skrivetilgang);

// The configuration text with "mcpServers"."brakvo" set to `oppforing`: two-space indentation,
// keys sorted, no newline at the end. `gammel` is the file's text, nullopt for a missing file.
// Throws BrakvoFeil with the assistant's messages for a text that is not a JSON object or whose
// "mcpServers" is not an object.
std::string flettInnServer(const std::optional<std::string>& gammel, const nlohmann::json& oppforing);

// Reads, merges and replaces the file in one atomic step, keeping its permissions (a new file is
// the owner's alone) and writing through a link to where it points. A file that exists but
// cannot be read or parsed is reported and left as it is.
void skrivServeroppforing(const std::filesystem::path& konfig, const nlohmann::json& oppforing);

}  // namespace brakvo::host
