#include "app/Compliancestatus.h"

#include <system_error>

#include "app/DatabaseKopier.h"

namespace brakvo::app {

namespace {

// The folder as the owner knows it: under the home folder written from there ("Documents/Brakvo-backups").
std::string visteMappe(const Kontekst& k, const std::filesystem::path& mappe) {
    std::filesystem::path hjem;
    try {
        hjem = k.hjemmeMappe();
    } catch (const grunn::BrakvoFeil&) {
        return mappe.string();
    }
    std::error_code feil;
    const auto relativ = std::filesystem::relative(mappe, hjem, feil);
    if (feil || relativ.empty() || relativ.begin()->string() == "..") return mappe.string();
    return relativ.generic_string();
}

compliance::Backupstatus backupstatus(Kontekst& k) {
    compliance::Backupstatus status;
    status.sisteKopi = sisteBackupTidspunkt(k);
    try {
        const std::filesystem::path mappe = backupMappe(k);
        std::error_code feil;
        status.mappeFinnes = std::filesystem::is_directory(mappe, feil);
        status.mappe = visteMappe(k, mappe);
    } catch (const grunn::BrakvoFeil& e) {
        // No home folder and no folder chosen: there is nowhere the copies can go.
        status.mappe = e.what();
    }
    return status;
}

}  // namespace

std::vector<compliance::ComplianceSjekk> kjorComplianceSjekk(Kontekst& k, db::Tilkobling& db) {
    return compliance::kjorComplianceSjekk(db, k.klokke(), backupstatus(k));
}

}  // namespace brakvo::app
