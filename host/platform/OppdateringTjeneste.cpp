// The updater service: the check and the download go to the core's updater, which verifies every
// package's signature; installing on Linux hands the verified package to the configured
// installer (no shell: an argument list with the package's path last). The page restarts the
// program through the process service once the installer has finished.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "app/Kontekst.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/Logg.h"
#include "platform/Tjenester.h"

extern char** environ;

namespace brakvo::host {

using grunn::BrakvoFeil;

namespace {

// What the download leaves for the install. pakke is empty until a download succeeds and again
// once an install has taken it.
struct Nedlastet {
    std::mutex laas;
    std::optional<std::filesystem::path> pakke;
};

// Runs the installer and blocks until it ends; returning without a throw is the sign of success.
// With installator {"a", "b"} and the package "/x/p.deb" the call is a, b, /x/p.deb.
void installer(const std::vector<std::string>& installator, const std::filesystem::path& pakke) {
    if (installator.empty())
        throw BrakvoFeil("Ingen installasjonskommando er satt opp for oppdateringer.", "ikke_tilgjengelig");
    std::vector<std::string> kall = installator;
    kall.push_back(pakke.string());
    std::vector<char*> argv;
    argv.reserve(kall.size() + 1);
    // argv points into the strings of kall, so kall must not change or go out of scope before the
    // spawn.
    for (auto& a : kall) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t handlinger;
    posix_spawn_file_actions_init(&handlinger);
    // With standard input at /dev/null, an installer that reads an answer there meets end of file
    // instead of waiting on the host's terminal.
    posix_spawn_file_actions_addopen(&handlinger, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence rc below rather than errno. A name
    // without a slash is looked up on PATH.
    const int rc = posix_spawnp(&pid, argv[0], &handlinger, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&handlinger);
    if (rc == ENOENT) throw BrakvoFeil("Fant ikke installasjonsprogrammet «" + kall[0] + "».", "program_mangler");
    if (rc != 0)
        throw BrakvoFeil("Kunne ikke starte «" + kall[0] + "» (" + std::strerror(rc) + ").", "program_mangler");
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with code 0 counts. An exit with 1 is reported as "kode 1", a kill by
    // signal 9 as "signal 9".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string hvordan = WIFEXITED(status) ? "kode " + std::to_string(WEXITSTATUS(status))
                                                      : "signal " + std::to_string(WTERMSIG(status));
        throw BrakvoFeil("Installasjonen av oppdateringen feilet («" + kall[0] + "» avsluttet med " + hvordan + ").",
                         "installasjon");
    }
    grunn::logg("Oppdatering installert: " + pakke.string());
}

}  // namespace

void leggTilOppdateringTjeneste(Plattformtjenester& t, app::Kontekst& kontekst, std::vector<std::string> installator) {
    // Shared ownership, because the lambdas in the table live on after this function returns and
    // must all see the same package.
    auto nedlastet = std::make_shared<Nedlastet>();
    auto lastNed = [&kontekst, nedlastet] {
        // The download runs before the lock is taken, so a slow one holds up nobody waiting for
        // it. If it throws, a package fetched earlier stays in place.
        auto sti = kontekst.oppdaterer().lastNed();
        std::lock_guard l(nedlastet->laas);
        nedlastet->pakke = sti;
        return sti;
    };
    auto installerNedlastet = [nedlastet, installator = std::move(installator)] {
        std::filesystem::path pakke;
        {
            std::lock_guard l(nedlastet->laas);
            if (!nedlastet->pakke) throw BrakvoFeil("Ingen verifisert oppdatering er lastet ned.", "ingen_oppdatering");
            pakke = *nedlastet->pakke;
            // Cleared before the installer starts, so two simultaneous installs cannot take the
            // same package. A failed installation therefore needs a new download too.
            nedlastet->pakke.reset();  // installed once
        }
        installer(installator, pakke);
    };
    t.leggTil("plugin:updater|check",
              "{tilgjengelig: flagg, nyVersjon: tekst, navaerendeVersjon: tekst, notater: tekst, dato: tekst}"
              " | {tilgjengelig: flagg, feil?: tekst}",
              [&kontekst](const Json&) { return kontekst.oppdaterer().sjekk(); });
    t.leggTil("plugin:updater|download", "ingen", [lastNed](const Json&) {
        lastNed();
        return Json(nullptr);
    });
    t.leggTil("plugin:updater|install", "ingen", [installerNedlastet](const Json&) {
        installerNedlastet();
        return Json(nullptr);
    });
    t.leggTil("plugin:updater|download_and_install", "ingen", [lastNed, installerNedlastet](const Json&) {
        // A throw here ends the command before any installer starts, even when an earlier package
        // is waiting.
        lastNed();
        installerNedlastet();
        return Json(nullptr);
    });
}

}  // namespace brakvo::host
