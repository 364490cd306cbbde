// The assistant connector's host commands: finding the connector, registering it in the
// assistant's configuration, and what the configuration and the connector's heartbeat say.
#include <string>

#include "EgneKommandoer.h"
#include "assistent/Assistentkonfig.h"
#include "assistent/Koblingsprogram.h"
#include "commands/Argumenter.h"
#include "grunn/BegrensetLesing.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/DataMappe.h"
#include "grunn/JsonLesing.h"

namespace brakvo::host {

namespace fs = std::filesystem;

namespace {

// The connector rewrites a few fields every few seconds; anything this large is not its heartbeat.
constexpr std::size_t kMaksHjerteslagBytes = 64 * 1024;

// Any standard exception from the lookup is passed on as a BrakvoFeil with the same text, the
// error type the commands here throw themselves.
fs::path datamappe(const app::Kontekst& kontekst) {
    try {
        return kontekst.dataMappe().sti();
    } catch (const std::exception& e) {
        throw grunn::BrakvoFeil(e.what());
    }
}

// Looked up afresh on each call, so a connector put in place while the program runs is found the
// next time.
std::optional<fs::path> finnMcpSidecar() {
    const auto mappe = programmappe();
    return mappe ? finnKoblingsprogram(*mappe) : std::nullopt;
}

// A missing key and a value of another type both give "", so get is not reached with a type it
// would throw on.
std::string tekstEllerTom(const Json& objekt, const char* nokkel) {
    const auto it = objekt.find(nokkel);
    return it != objekt.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Answers null when the heartbeat cannot be read or parsed. Its age is not judged here: "tid" is
// handed on as written.
OrdnetJson mcpHeartbeat(app::Kontekst& kontekst, const Json&) {
    const grunn::Lesing lest =
        grunn::lesBegrenset(datamappe(kontekst) / "brakvo-mcp-heartbeat.json", kMaksHjerteslagBytes);
    if (lest.utfall != grunn::Lesing::Utfall::lest) return nullptr;
    const auto lestJson = grunn::lesJson(lest.tekst);
    if (!lestJson) return nullptr;
    const Json& j = *lestJson;
    // JSON such as [] becomes an empty object, so the reply still has its three fields: "", "" and
    // false.
    const Json objekt = j.is_object() ? j : Json::object();
    const auto skriv = objekt.find("skriv");
    OrdnetJson svar;
    svar["tid"] = tekstEllerTom(objekt, "tid");
    svar["dbSti"] = tekstEllerTom(objekt, "dbSti");
    svar["skriv"] = skriv != objekt.end() && skriv->is_boolean() && skriv->get<bool>();
    return svar;
}

// A missing connector is no error here, only an empty "bin" and a false "funnet". The database
// path is put together without checking that the file exists.
OrdnetJson mcpServerInfo(app::Kontekst& kontekst, const Json&) {
    const fs::path db = datamappe(kontekst) / grunn::kDatabaseFilnavn;
    const auto program = finnMcpSidecar();
    OrdnetJson svar;
    svar["bin"] = program ? program->string() : std::string();
    svar["db"] = db.string();
    svar["funnet"] = program.has_value();
    return svar;
}

// Goes by the configuration file alone: an entry counts even if the program it names is gone.
OrdnetJson sjekkClaudeTilkobling(app::Kontekst& kontekst, const Json&) {
    const ClaudeTilkobling t = lesTilkobling(claudeConfigSti(kontekst.dataMappe()));
    OrdnetJson svar;
    svar["konfigurert"] = t.konfigurert;
    svar["skrivetilgang"] = t.skrivetilgang;
    return svar;
}

// The argument, the connector and the paths are settled first, so a failure in one of them leaves
// the configuration untouched; skrivServeroppforing is the step that writes.
OrdnetJson kobleTilClaudeDesktop(app::Kontekst& kontekst, const Json& args) {
    const bool skrivetilgang = commands::Argumenter(args, "koble_til_claude_desktop").flagg("skrivetilgang");
    const auto program = finnMcpSidecar();
    if (!program)
        throw grunn::BrakvoFeil(std::string("Fant ikke brakvo-mcp-serveren. (Under utvikling: kjør byggingen av ") +
                                kKoblingsprogramNavn + " og legg programmet ved siden av brakvo, i " +
                                programmappe().value_or("samme mappe").string() + ".)");
    const fs::path db = datamappe(kontekst) / grunn::kDatabaseFilnavn;
    const fs::path konfig = claudeConfigSti(kontekst.dataMappe());
    skrivServeroppforing(konfig, serveroppforing(*program, db, skrivetilgang));
    // The path before links are resolved; when it is a link, the file rewritten is the one it
    // points to.
    return konfig.string();
}

}  // namespace brakvo::host
