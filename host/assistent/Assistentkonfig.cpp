/*
 * Locates, reads and updates the assistant's JSON configuration. Reading is lenient: lesTilkobling
 * answers "not configured" when the text or its structure does not fit. Writing is strict:
 * skrivServeroppforing reads the old text, lets flettInnServer merge the new entry into it, and
 * throws before the file is replaced if either step fails.
 */
#include "assistent/Assistentkonfig.h"

#include "grunn/AtomiskSkriving.h"
#include "grunn/BegrensetLesing.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/DataMappe.h"
#include "grunn/Tekst.h"
#include "grunn/JsonLesing.h"

namespace brakvo::host {

using grunn::BrakvoFeil;

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path claudeConfigSti(const grunn::DataMappe& dataMappe) {
    try {
        return dataMappe.sti().parent_path() / "Claude" / "claude_desktop_config.json";
    } catch (const std::exception& e) {
        throw BrakvoFeil(e.what());
    }
}

ClaudeTilkobling lesTilkobling(const fs::path& konfig) {
    const grunn::Lesing lest = grunn::lesBegrenset(konfig, kMaksKonfigBytes);
    if (lest.utfall != grunn::Lesing::Utfall::lest) return {};
    // Text that does not parse becomes JSON null, which the object check below turns into the
    // empty answer.
    const Json j = grunn::lesJson(lest.tekst).value_or(nullptr);
    if (!j.is_object()) return {};
    const auto servere = j.find("mcpServers");
    if (servere == j.end() || !servere->is_object()) return {};
    const auto oppforing = servere->find(kServernokkel);
    if (oppforing == servere->end() || !oppforing->is_object()) return {};
    ClaudeTilkobling t{true, false};
    if (const auto env = oppforing->find("env"); env != oppforing->end() && env->is_object()) {
        const auto skriv = env->find("BRAKVO_MCP_WRITE");
        // The type is tested first because get<std::string> throws on other types; the number 1
        // and true do not count.
        t.skrivetilgang = skriv != env->end() && skriv->is_string() && skriv->get<std::string>() == "1";
    }
    return t;
}

Json serveroppforing(const fs::path& program, const fs::path& databaseSti, bool skrivetilgang) {
    Json env = {{"BRAKVO_MCP_DB_PATH", databaseSti.string()}};
    // Without write access the key is left out altogether. As the merge replaces the whole entry,
    // an earlier "1" disappears with it.
    if (skrivetilgang) env["BRAKVO_MCP_WRITE"] = "1";
    return {{"args", Json::array()}, {"command", program.string()}, {"env", std::move(env)}};
}

std::string flettInnServer(const std::optional<std::string>& gammel, const Json& oppforing) {
    Json rot = Json::object();
    // A missing, empty or blank file starts from an empty object instead of failing as bad JSON.
    if (gammel && !grunn::trimmet(*gammel).empty()) {
        auto lest = grunn::lesJson(*gammel);
        if (!lest) {
            // Text that is nested too deep may have no syntax error to point at, so it gets a
            // message without a position.
            const auto sted = grunn::jsonForDyp(*gammel) ? std::nullopt : grunn::jsonFeilsted(*gammel);
            throw BrakvoFeil(std::string("Ugyldig JSON i Claude Desktop-config: ") +
                             (sted ? "feil ved " + *sted + "." : "nestet dypere enn 64 nivåer."));
        }
        rot = std::move(*lest);
        if (!rot.is_object()) throw BrakvoFeil("Config-roten er ikke et JSON-objekt");
    }
    if (!rot.contains("mcpServers")) rot["mcpServers"] = Json::object();
    Json& servere = rot["mcpServers"];
    if (!servere.is_object()) throw BrakvoFeil("«mcpServers» i config-en er ikke et objekt");
    // The other servers stay, but fields added by hand to our own entry are lost.
    servere[kServernokkel] = oppforing;
    return rot.dump(2);
}

void skrivServeroppforing(const fs::path& konfig, const Json& oppforing) {
    std::error_code ec;
    // A configuration kept elsewhere and linked here stays a link. (A missing file is no link;
    // the error code of that answer means nothing here.)
    fs::path maal = konfig;
    if (fs::is_symlink(konfig, ec)) {
        // canonical requires the target to exist, so a link that points nowhere is reported here.
        maal = fs::canonical(konfig, ec);
        if (ec) throw BrakvoFeil(ec.message());
    }
    const grunn::Lesing lest = grunn::lesBegrenset(maal, kMaksKonfigBytes);
    // Treating an unreadable file as missing would replace it with one that holds only our entry.
    if (lest.utfall == grunn::Lesing::Utfall::feil)
        throw BrakvoFeil("Kunne ikke lese Claude Desktop-config (" + konfig.string() + "): " + lest.tekst);
    const bool finnes = lest.utfall == grunn::Lesing::Utfall::lest;
    const std::string ny = flettInnServer(finnes ? std::optional(lest.tekst) : std::nullopt, oppforing);

    // is_symlink may have set the code for a missing file, and status is not called for a new one,
    // so the check below would see the old error.
    ec.clear();
    const fs::perms rettigheter =
        finnes ? fs::status(maal, ec).permissions() : fs::perms::owner_read | fs::perms::owner_write;
    if (ec) throw BrakvoFeil(ec.message());
    fs::create_directories(maal.parent_path(), ec);
    if (ec) throw BrakvoFeil(ec.message());
    if ((ec = grunn::skrivAtomisk(maal, ny, rettigheter))) throw BrakvoFeil(ec.message());
}

}  // namespace brakvo::host
