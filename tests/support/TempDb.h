#pragma once
// Test helpers: a fresh temporary folder, and a migrated database file inside one.
//
//   TempMappe mappe;                 // unique folder under the system temp dir, removed afterwards
//   TempDb tdb;                      // a folder + "brakvo.db" at schema version 24
//   tdb.db().kjor("INSERT …");       // the open connection (foreign keys on)
//   tdb.klokke();                    // the clock the repositories stamp with (fix it with settFast)
//   tdb.fil();                       // the database path, for a second connection or a reload
//   TempDb tdb(TempDb::SomDataMappe); // the file is <temp>/<identifier>/brakvo.db, the data folder's
//                                     // database, as a context on `tdb.dataMappe()` finds it
//   byggDatabase(fil, 17);           // a file at an older schema version, not yet loaded by this
//                                     // run, so the next lastDatabase(fil, …) migrates it
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Kontekst.h"
#include "grunn/DataMappe.h"
#include "db/Db.h"
#include "db/SqlTjeneste.h"
#include "grunn/Klokke.h"

namespace brakvo::test {

// Creates `fil` (WAL) and applies migrations 1..tilVersjon through the migrator alone.
void byggDatabase(const std::filesystem::path& fil, std::int64_t tilVersjon);

// The SQL service's load as a fresh run does it (its own set of migrated files), on the clock given.
std::unique_ptr<db::Tilkobling> lastFil(const std::filesystem::path& fil,
                                        const grunn::Klokke& klokke = grunn::Klokke());

class TempMappe {
public:
    TempMappe();
    ~TempMappe();
    TempMappe(const TempMappe&) = delete;
    TempMappe& operator=(const TempMappe&) = delete;
    const std::filesystem::path& sti() const { return sti_; }

private:
    std::filesystem::path sti_;
};

// A context for tests: the data folder in `xdgConfigHome` (as XDG_CONFIG_HOME would give it),
// HOME at `hjem` when given, and the clock fixed at `tid` when given.
app::Oppsett testOppsett(const std::filesystem::path& xdgConfigHome,
                         std::optional<std::filesystem::path> hjem = std::nullopt,
                         std::optional<grunn::klokke::Tidspunkt> tid = std::nullopt);

class TempDb {
public:
    enum Modus { BareFil, SomDataMappe };
    explicit TempDb(Modus modus = BareFil);
    ~TempDb();

    brakvo::db::Tilkobling& db() { return *db_; }
    grunn::Klokke& klokke() { return klokke_; }
    const std::filesystem::path& fil() const { return fil_; }
    const std::filesystem::path& mappe() const { return mappe_.sti(); }
    // The data folder whose database this is (SomDataMappe).
    grunn::DataMappe dataMappe() const { return grunn::DataMappe(fil_.parent_path()); }
    // Closes the connection (e.g. before copying or replacing the file) and opens it again.
    void lukk() { db_.reset(); }
    void aapnePaaNytt();

private:
    TempMappe mappe_;
    grunn::Klokke klokke_;
    db::MigrerteFiler migrerte_;
    std::filesystem::path fil_;
    std::unique_ptr<brakvo::db::Tilkobling> db_;
};

}  // namespace brakvo::test
