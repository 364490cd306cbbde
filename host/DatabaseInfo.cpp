#include <string>

#include "EgneKommandoer.h"
#include "grunn/BrakvoFeil.h"
#include "grunn/DataMappe.h"

namespace brakvo::host {

// Computes paths only: the folder and the file are neither created nor looked at. Bytes of a path
// that are not UTF-8 become U+FFFD when the reply is written (see Kommandoruter).
OrdnetJson databaseInfo(app::Kontekst& kontekst, const Json&) {
    std::filesystem::path mappe;
    try {
        mappe = kontekst.dataMappe().sti();
    } catch (const std::exception& e) {
        throw grunn::BrakvoFeil(std::string("Kunne ikke finne appens config-mappe: ") + e.what());
    }
    OrdnetJson svar;
    svar["url"] = grunn::kDatabaseUrl;
    svar["file_name"] = grunn::kDatabaseFilnavn;
    svar["app_config_dir"] = mappe.string();
    svar["absolute_path"] = (mappe / grunn::kDatabaseFilnavn).string();
    svar["is_dev"] = false;
    return svar;
}

}  // namespace brakvo::host
