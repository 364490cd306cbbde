/*
 * Removes leftovers from the data folder, the backup folder and the folder of an interrupted ZIP
 * backup, then the private temporary folders. BackupUnderveis provides the trail to the third: its
 * key in the per-machine store outlives a killed run, because the destructor that clears it never
 * ran. Files are chosen by name, or by whether the process that wrote them still lives.
 */
#include "app/Opprydding.h"

#include "app/DatabaseKopier.h"
#include "app/Gjenopprettingsfil.h"
#include "grunn/AtomiskSkriving.h"
#include "grunn/Logg.h"
#include "grunn/LokalLagring.h"
#include "grunn/Prosess.h"
#include "grunn/Tempfil.h"

namespace brakvo::app {

namespace fs = std::filesystem;

namespace {

// A temporary file of an atomic write whose writer has ended.
bool erForeldetTempfil(const std::string& navn) {
    // A name that carries no process number is left alone, and so is one whose number belongs to a
    // living process.
    const auto pid = grunn::skriverAvMidlertidig(navn);
    return pid && !grunn::prosessLever(*pid);
}

void ryddMappe(const fs::path& mappe, const std::function<bool(const std::string&)>& foreldet,
               std::vector<fs::path>& fjernet) {
    std::error_code ec;
    if (!fs::is_directory(mappe, ec)) return;
    // Collected first and removed afterwards, since a directory iterator need not cope with
    // entries vanishing under it. Subfolders are not entered. A listing error ends the loop, and
    // what was found so far is still removed.
    std::vector<fs::path> funnet;
    for (fs::directory_iterator it(mappe, ec), slutt; !ec && it != slutt; it.increment(ec)) {
        std::error_code e;
        if (it->is_regular_file(e) && foreldet(it->path().filename().string())) funnet.push_back(it->path());
    }
    for (const auto& f : funnet) {
        std::error_code e;
        if (fs::remove(f, e)) fjernet.push_back(f);
    }
}

}  // namespace

BackupUnderveis::BackupUnderveis(Kontekst& k, const fs::path& sti) : k_(k) {
    try {
        k_.lager().sett(kBackupUnderveisNokkel, sti.parent_path().string());
    } catch (const std::exception&) {
        // Without a store the leftovers of a killed run are not found; the backup goes on.
    }
}

BackupUnderveis::~BackupUnderveis() {
    // An exception leaving a destructor would end the program, so a store failure is swallowed.
    try {
        k_.lager().fjern(kBackupUnderveisNokkel);
    } catch (const std::exception&) {
    }
}

std::vector<fs::path> ryddEtterAvbrutt(Kontekst& k) {
    std::vector<fs::path> fjernet;
    try {
        const fs::path data = k.dataMappe().sti();
        const std::string arbeid = std::string(grunn::kDatabaseFilnavn) + kArbeidskopiEndelse;
        ryddMappe(
            data,
            [&](const std::string& n) {
                // The prefix match also takes files named after the working copy with something
                // added, such as a journal.
                return n.starts_with(arbeid) || n.find(".gjenoppretting-tmp") != std::string::npos ||
                       erForeldetTempfil(n);
            },
            fjernet);
        try {
            // The copies' own temporary files, and the fixed name earlier versions used.
            ryddMappe(
                backupMappe(k),
                [](const std::string& n) {
                    // "brakvo-1.db.tmp" goes, while a finished "brakvo-1.db" stays.
                    return erForeldetTempfil(n) ||
                           (n.starts_with("brakvo-") && (n.ends_with(".db.tmp") || n.ends_with(".db.tmp-journal")));
                },
                fjernet);
        } catch (const std::exception&) {
            // No backup folder to know of (no HOME and none chosen).
        }
        // Only files of ended writers are removed in this folder. The key goes last, so a start
        // killed during the removal leaves it for the next one.
        if (auto underveis = k.lager().hent(kBackupUnderveisNokkel)) {
            ryddMappe(*underveis, erForeldetTempfil, fjernet);
            k.lager().fjern(kBackupUnderveisNokkel);
        }
    } catch (const std::exception& e) {
        grunn::logg(std::string("Opprydding ved oppstart feilet: ") + e.what());
    }
    // Outside the try, so it runs even when the steps above failed.
    grunn::tempfil::ryddForeldede();
    return fjernet;
}

}  // namespace brakvo::app
