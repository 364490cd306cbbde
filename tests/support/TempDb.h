#pragma once
// Test helpers: a fresh temporary folder, and a migrated database file inside one.
//
//   TempMappe mappe;                 // unique folder under the system temp dir, removed afterwards
//   TempDb tdb;                      // a folder + "brakvo.db" at schema version 24
//   tdb.db().kjor("INSERT …");       // the open connection (foreign keys on)
//   tdb.fil();                       // the database path, for a second connection or a reload
//   TempDb tdb(TempDb::SomDataMappe); // also points XDG_CONFIG_HOME at the folder for the test,
//                                     // so databaseSti() / lastDatabase() find this file
//   byggDatabase(fil, 17);           // a file at an older schema version, not yet loaded in this
//                                     // process, so the next lastDatabase(fil) migrates it
#include <filesystem>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "db/Db.h"

namespace brakvo::test {

// Creates `fil` (WAL) and applies migrations 1..tilVersjon through the migrator alone.
void byggDatabase(const std::filesystem::path& fil, std::int64_t tilVersjon);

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

// Sets XDG_CONFIG_HOME to a folder for its lifetime and restores the old value afterwards.
class DataMappeOverstyring {
public:
    explicit DataMappeOverstyring(const std::filesystem::path& xdgConfigHome);
    ~DataMappeOverstyring();
    DataMappeOverstyring(const DataMappeOverstyring&) = delete;
    DataMappeOverstyring& operator=(const DataMappeOverstyring&) = delete;

private:
    std::optional<std::string> gammel_;
};

class TempDb {
public:
    enum Modus { BareFil, SomDataMappe };
    // BareFil: <temp>/brakvo.db by absolute path. SomDataMappe: XDG_CONFIG_HOME=<temp>, the file is
    // <temp>/<identifier>/brakvo.db, loaded through "sqlite:brakvo.db" like the program does.
    explicit TempDb(Modus modus = BareFil);
    ~TempDb();

    brakvo::db::Tilkobling& db() { return *db_; }
    const std::filesystem::path& fil() const { return fil_; }
    const std::filesystem::path& mappe() const { return mappe_.sti(); }
    // Closes the connection (e.g. before copying or replacing the file) and opens it again.
    void lukk() { db_.reset(); }
    void aapnePaaNytt();

private:
    TempMappe mappe_;
    std::unique_ptr<DataMappeOverstyring> xdg_;
    std::filesystem::path fil_;
    std::unique_ptr<brakvo::db::Tilkobling> db_;
};

}  // namespace brakvo::test
