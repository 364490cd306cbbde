#include "db/SqlTjeneste.h"

#include <sys/stat.h>

#include <stdexcept>
#include <system_error>

#include "db/DatabaseKopi.h"
#include "db/Leseindekser.h"
#include "db/Migrasjoner.h"
#include "db/Migrator.h"

namespace brakvo::db {
namespace {

constexpr std::string_view kSqlitePrefiks = "sqlite:";

// A -wal, -shm or -journal left behind by an earlier file of the same name would be replayed into
// the new, empty file. It is moved aside (not deleted: it may be all that is left of old data).
void flyttForeldreloseFiler(const std::filesystem::path& fil, const grunn::Klokke& klokke) {
    const std::string stempel = kopiTidsstempel(klokke);
    for (const char* endelse : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path rest = fil;
        rest += endelse;
        std::error_code ec;
        if (!std::filesystem::exists(rest, ec)) continue;
        std::filesystem::path bort = rest;
        bort += ".foreldet-" + stempel;
        std::filesystem::rename(rest, bort, ec);
        if (ec)
            throw std::runtime_error("Kunne ikke flytte bort den gamle filen \"" + rest.string() +
                                     "\": " + ec.message());
    }
}

// Returns true when the file was created now.
bool opprettVedBehov(const std::filesystem::path& fil, const grunn::Klokke& klokke) {
    std::error_code ec;
    std::filesystem::create_directories(fil.parent_path(), ec);
    if (ec)
        throw std::runtime_error("Kunne ikke opprette mappen \"" + fil.parent_path().string() + "\": " + ec.message());
    if (std::filesystem::exists(fil, ec)) return false;
    flyttForeldreloseFiler(fil, klokke);
    auto ny = Tilkobling::aapne(fil);
    ny->hent("PRAGMA journal_mode = WAL");
    return true;
}

// The path and the file behind it: a file put in place of another under the same name (a restore
// working copy made anew, a copy put back) is a new file and gets its migrations.
std::string filIdentitet(const std::filesystem::path& fil) {
    struct stat st {};
    std::string id = std::filesystem::weakly_canonical(fil).string();
    if (::stat(fil.c_str(), &st) == 0) id += "#" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    return id;
}

// The file's history already reaches the last version. Checked even for files known to this
// process: an inode can be reused by a file put in place of a deleted one of the same name.
bool paaSisteNivaa(Tilkobling& db) {
    const auto tabell =
        db.hentEn("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = $1", {std::string(kMigrasjonsTabell)});
    if (!tabell) return false;
    const auto rad = db.hentEn(std::string("SELECT MAX(version) AS v FROM ") + kMigrasjonsTabell);
    return rad && rad->heltall("v") == kSisteMigrasjon;
}

std::filesystem::path kopiSti(const std::filesystem::path& fil, std::int64_t nivaa, const grunn::Klokke& klokke) {
    const std::string navn = fil.stem().string() + "-FOR-MIGRERING-v" + std::to_string(nivaa) + "-" +
                             kopiTidsstempel(klokke) + fil.extension().string();
    return fil.parent_path() / navn;
}

}  // namespace

std::filesystem::path databaseFil(const std::string& urlEllerSti, const grunn::DataMappe& dataMappe) {
    std::string_view rest = urlEllerSti;
    const bool url = rest.substr(0, kSqlitePrefiks.size()) == kSqlitePrefiks;
    if (url) rest.remove_prefix(kSqlitePrefiks.size());
    std::filesystem::path sti{std::string(rest)};
    if (sti.is_absolute()) return sti;
    if (!url || sti.empty()) throw std::runtime_error("Ugyldig databaseadresse: \"" + urlEllerSti + "\"");
    std::filesystem::path mappe;
    try {
        mappe = dataMappe.sti();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Kunne ikke finne appens config-mappe: ") + e.what());
    }
    return mappe / sti;
}

std::unique_ptr<Tilkobling> lastDatabase(const std::filesystem::path& fil, MigrerteFiler& migrerte,
                                         const grunn::Klokke& klokke) {
    std::lock_guard lk(migrerte.laas_);
    bool ny = opprettVedBehov(fil, klokke);
    auto db = Tilkobling::aapne(fil);
    // An existing file without a single page (zero bytes, nothing in its log) is as good as new.
    if (!ny && db->hentEn("PRAGMA page_count")->heltall("page_count") == 0) {
        db->hent("PRAGMA journal_mode = WAL");
        ny = true;
    }
    // A file created by the load is always migrated, whatever was known about its path before.
    const std::string noekkel = filIdentitet(fil);
    if (!ny && migrerte.filer_.count(noekkel) && paaSisteNivaa(*db)) {
        opprettLeseindekser(*db);
        return db;
    }

    migrer(*db, migrasjoner(), [&](std::int64_t nivaa) {
        if (ny) return;
        const auto kopi = kopiSti(fil, nivaa, klokke);
        try {
            kopierDatabase(*db, kopi);
        } catch (const std::exception& e) {
            throw std::runtime_error("Kunne ikke ta kopi av databasen før migrering (\"" + kopi.string() +
                                     "\"): " + e.what());
        }
    });
    migrerte.filer_.insert(noekkel);
    opprettLeseindekser(*db);
    return db;
}

}  // namespace brakvo::db
