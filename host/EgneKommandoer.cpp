/*
 * Ties each of the host's command names to its body, its reply shape and two flags on how it is
 * run. finnEgenKommando only looks the row up; calling the body and honouring the flags is left to
 * the caller.
 */
#include "EgneKommandoer.h"

#include <string>

#include "grunn/BrakvoFeil.h"

namespace brakvo::host {

// Ends a command by throwing, with the code "ikke_tilgjengelig" beside the readable text.
void ikkeTilgjengelig(std::string_view kommando) {
    throw grunn::BrakvoFeil(std::string(kommando) + " er ikke tilgjengelig i denne versjonen enda",
                            "ikke_tilgjengelig");
}

namespace {

// Every one of the host's own commands; a name matches one exactly or none.
constexpr EgenKommando kEgneKommandoer[] = {
    {"database_info", false, false, databaseInfo,
     "{url: tekst, file_name: tekst, app_config_dir: tekst, absolute_path: tekst, is_dev: flagg}"},
    {"mcp_heartbeat", false, false, mcpHeartbeat, "{tid: tekst, dbSti: tekst, skriv: flagg}?"},
    {"mcp_server_info", false, false, mcpServerInfo, "{bin: tekst, db: tekst, funnet: flagg}"},
    {"maps_distance_km", true, true, mapsDistanceKm, "desimal"},
    {"maps_autocomplete", true, true, mapsAutocomplete, "[tekst]"},
    {"sjekk_claude_tilkobling", false, false, sjekkClaudeTilkobling, "{konfigurert: flagg, skrivetilgang: flagg}"},
    {"koble_til_claude_desktop", false, false, kobleTilClaudeDesktop, "tekst"},
    {"reparer_migrasjon_checksums", true, false, reparerMigrasjonChecksums, "tekst"},
};

}  // namespace

// Compares names in table order, case included. The pointer refers to the static table, so it
// stays valid and must not be freed.
const EgenKommando* finnEgenKommando(std::string_view navn) {
    for (const auto& k : kEgneKommandoer)
        if (k.navn == navn) return &k;
    return nullptr;
}

}  // namespace brakvo::host
