/*
 * Works out the standard folders from the environment and the desktop's user-dirs.dirs, then looks
 * them up by name. fraMiljo fills the temporary and data folders first, since they do not depend
 * on HOME, and resolves the rest against it. An empty path means the folder is unknown, and
 * etterNavn turns that into nullopt.
 */
#include "platform/BrukerMapper.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "grunn/DataMappe.h"

namespace brakvo::host {

namespace {

// Lines of the form XDG_DOCUMENTS_DIR="$HOME/Dokumenter" in user-dirs.dirs.
std::map<std::string, std::filesystem::path> lesBrukerMapper(const std::filesystem::path& fil,
                                                             const std::filesystem::path& hjem) {
    std::map<std::string, std::filesystem::path> ut;
    // A file that cannot be opened gives no lines and so an empty map, which leaves the defaults
    // in fraMiljo to apply.
    std::ifstream inn(fil);
    std::string linje;
    while (std::getline(inn, linje)) {
        auto lik = linje.find('=');
        if (linje.empty() || linje[0] == '#' || lik == std::string::npos) continue;
        std::string navn = linje.substr(0, lik);
        std::string verdi = linje.substr(lik + 1);
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (verdi.size() < 2 || verdi.front() != '"' || verdi.back() != '"') continue;
        verdi = verdi.substr(1, verdi.size() - 2);
        // Joined as strings: with home /home/a, "$HOME/Dokumenter" gives "/home/a" +
        // "/Dokumenter". The path operator / would drop the home part before a leading slash.
        // Values that are neither under $HOME nor absolute are skipped.
        if (verdi.rfind("$HOME", 0) == 0)
            ut[navn] = hjem.string() + verdi.substr(5);
        else if (!verdi.empty() && verdi[0] == '/')
            ut[navn] = verdi;
    }
    return ut;
}

}  // namespace

BrukerMapper BrukerMapper::fraMiljo(const grunn::DataMappe& data) {
    BrukerMapper m;
    const char* tmp = std::getenv("TMPDIR");
    // A variable set to the empty string counts as unset, here and for HOME and XDG_CONFIG_HOME
    // below.
    m.midlertidig = (tmp && *tmp) ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
    try {
        m.data = data.sti();
    } catch (const std::exception&) {
        // No data folder: `database_info` says so to the page, which shows its start-up failure.
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) return m;
    m.hjem = home;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path konfig = (xdg && *xdg) ? std::filesystem::path(xdg) : m.hjem / ".config";
    auto lest = lesBrukerMapper(konfig / "user-dirs.dirs", m.hjem);
    // The fallback is an English folder name under home, used when the file has no usable entry
    // for that key.
    auto hent = [&](const char* navn, const char* standard) {
        auto it = lest.find(navn);
        return it != lest.end() ? it->second : m.hjem / standard;
    };
    m.dokumenter = hent("XDG_DOCUMENTS_DIR", "Documents");
    m.nedlastinger = hent("XDG_DOWNLOAD_DIR", "Downloads");
    m.skrivebord = hent("XDG_DESKTOP_DIR", "Desktop");
    return m;
}

std::optional<std::filesystem::path> BrukerMapper::etterNavn(std::string_view navn) const {
    auto mappe = [&]() -> std::filesystem::path {
        if (navn == "home") return hjem;
        if (navn == "document") return dokumenter;
        if (navn == "download") return nedlastinger;
        if (navn == "desktop") return skrivebord;
        if (navn == "temp") return midlertidig;
        if (navn == "appData" || navn == "appConfig") return data;
        return {};
    }();
    if (mappe.empty()) return std::nullopt;  // unknown, or not there without HOME or a data folder
    return mappe;
}

}  // namespace brakvo::host
