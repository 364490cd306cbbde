#pragma once
// The host's own commands, in one table: matched by exact name, always allowed,
// with no entry in the permission list.
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Kontekst.h"

namespace brakvo::host {

using Json = nlohmann::json;
// Replies whose key order is part of the contract (database_info) keep it.
using OrdnetJson = nlohmann::ordered_json;

struct EgenKommando {
    std::string_view navn;
    bool somOppgave;  // runs on the task runtime instead of the calling thread
    bool utekall;     // waits on a service outside: its tasks have a pool of their own
    OrdnetJson (*kropp)(app::Kontekst& kontekst, const Json& args);
    std::string_view svarform;  // the reply's shape, as the core's commands declare theirs (read by the manifest)
};

// nullptr for any name that is not exactly one of the eight.
const EgenKommando* finnEgenKommando(std::string_view navn);

// The bodies (each reads its own arguments first, so a bad argument runs nothing).
OrdnetJson databaseInfo(app::Kontekst& kontekst, const Json& args);
OrdnetJson reparerMigrasjonChecksums(app::Kontekst& kontekst, const Json& args);
OrdnetJson mcpHeartbeat(app::Kontekst& kontekst, const Json& args);
OrdnetJson mcpServerInfo(app::Kontekst& kontekst, const Json& args);
OrdnetJson sjekkClaudeTilkobling(app::Kontekst& kontekst, const Json& args);
OrdnetJson kobleTilClaudeDesktop(app::Kontekst& kontekst, const Json& args);
OrdnetJson mapsDistanceKm(app::Kontekst& kontekst, const Json& args);
OrdnetJson mapsAutocomplete(app::Kontekst& kontekst, const Json& args);
[[noreturn]] void ikkeTilgjengelig(std::string_view kommando);

}  // namespace brakvo::host
