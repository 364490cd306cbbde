#include "EgneKommandoer.h"

#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::host {

void ikkeTilgjengelig(std::string_view kommando) {
    throw grunn::BrakvoFeil(std::string(kommando) + " er ikke tilgjengelig i denne versjonen enda",
                            "ikke_tilgjengelig");
}

namespace {

// Every one of the host's own commands; a name matches one exactly or none.
constexpr EgenKommando kEgneKommandoer[] = {
    {"database_info", false, false, databaseInfo},
    {"mcp_heartbeat", false, false, mcpHeartbeat},
    {"mcp_server_info", false, false, mcpServerInfo},
    {"maps_distance_km", true, true, mapsDistanceKm},
    {"maps_autocomplete", true, true, mapsAutocomplete},
    {"sjekk_claude_tilkobling", false, false, sjekkClaudeTilkobling},
    {"koble_til_claude_desktop", false, false, kobleTilClaudeDesktop},
    {"reparer_migrasjon_checksums", true, false, reparerMigrasjonChecksums},
};

}  // namespace

const EgenKommando* finnEgenKommando(std::string_view navn) {
    for (const auto& k : kEgneKommandoer)
        if (k.navn == navn) return &k;
    return nullptr;
}

}  // namespace brakvo::host
