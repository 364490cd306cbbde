#include "EgneKommandoer.h"

#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::host {

void ikkeTilgjengelig(std::string_view kommando) {
    throw grunn::BrakvoFeil(std::string(kommando) + " er ikke tilgjengelig i denne versjonen enda",
                            "ikke_tilgjengelig");
}

namespace {

constexpr EgenKommando kDatabaseInfo{"database_info", false, false, databaseInfo};
constexpr EgenKommando kMcpHeartbeat{"mcp_heartbeat", false, false, mcpHeartbeat};
constexpr EgenKommando kMcpServerInfo{"mcp_server_info", false, false, mcpServerInfo};
constexpr EgenKommando kMapsDistanceKm{"maps_distance_km", true, true, mapsDistanceKm};
constexpr EgenKommando kMapsAutocomplete{"maps_autocomplete", true, true, mapsAutocomplete};
constexpr EgenKommando kSjekkClaude{"sjekk_claude_tilkobling", false, false, sjekkClaudeTilkobling};
constexpr EgenKommando kKobleTilClaude{"koble_til_claude_desktop", false, false, kobleTilClaudeDesktop};
constexpr EgenKommando kReparer{"reparer_migrasjon_checksums", true, false, reparerMigrasjonChecksums};

const EgenKommando* hvisLik(const EgenKommando& k, std::string_view navn) { return navn == k.navn ? &k : nullptr; }

}  // namespace

const EgenKommando* finnEgenKommando(std::string_view navn) {
    switch (navn.size()) {
        case 13:
            if (auto* k = hvisLik(kDatabaseInfo, navn)) return k;
            return hvisLik(kMcpHeartbeat, navn);
        case 15:
            return hvisLik(kMcpServerInfo, navn);
        case 16:
            return hvisLik(kMapsDistanceKm, navn);
        case 17:
            return hvisLik(kMapsAutocomplete, navn);
        case 23:
            return hvisLik(kSjekkClaude, navn);
        case 24:
            return hvisLik(kKobleTilClaude, navn);
        case 27:
            return hvisLik(kReparer, navn);
        default:
            return nullptr;
    }
}

}  // namespace brakvo::host
