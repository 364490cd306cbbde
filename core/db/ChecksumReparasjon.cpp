/*
 * Compares the recorded checksum of one migration with that of the built-in text and rewrites it
 * when they differ. The checks run from the outside in (file, migration table, row, value), each
 * ending with its own outcome word, so a later query never meets a missing table.
 */
#include "db/ChecksumReparasjon.h"

#include <stdexcept>
#include <system_error>

#include "db/Db.h"
#include "db/Migrasjoner.h"
#include "grunn/DataMappe.h"

namespace brakvo::db {
namespace {
constexpr std::int64_t kReparertVersjon = 18;
}

std::string reparerMigrasjonChecksums(const std::filesystem::path& dbFil) {
    std::error_code ec;
    // The error code form does not throw; a path that cannot be examined also gives "ingen-db".
    if (!std::filesystem::exists(dbFil, ec) || ec) return "ingen-db";

    const Blob forventet = migrasjonsChecksum(migrasjon(kReparertVersjon).sql);
    std::unique_ptr<Tilkobling> db;
    try {
        db = Tilkobling::aapneEksisterende(dbFil);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Kunne ikke åpne database: ") + e.what());
    }
    // Statement errors (a file that is no database, a lock held too long) go out as SQLite's text.
    if (!db->hentEn("SELECT name FROM sqlite_master WHERE type = 'table' AND name = $1",
                    {std::string(kMigrasjonsTabell)}))
        return "ingen-migrasjonstabell";
    const std::string tabell = std::string("\"") + kMigrasjonsTabell + "\"";
    auto rad = db->hentEn("SELECT checksum FROM " + tabell + " WHERE version = $1", {kReparertVersjon});
    if (!rad) return "v18-ikke-anvendt";
    const Verdi& lagret = rad->verdi("checksum");
    // A checksum stored as anything but a BLOB counts as different and is rewritten.
    if (std::holds_alternative<Blob>(lagret) && std::get<Blob>(lagret) == forventet) return "allerede-ok";
    db->kjor("UPDATE " + tabell + " SET checksum = $1 WHERE version = $2", {forventet, kReparertVersjon});
    return "reparert";
}

std::string reparerMigrasjonChecksums(const grunn::DataMappe& mappe) {
    std::filesystem::path fil;
    // Only the folder lookup is wrapped, so errors from the repair keep their own text.
    try {
        fil = mappe.databaseSti();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Fant ikke config-mappe: ") + e.what());
    }
    return reparerMigrasjonChecksums(fil);
}

}  // namespace brakvo::db
