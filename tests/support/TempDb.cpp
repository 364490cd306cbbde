#include "support/TempDb.h"

#include <cstdlib>
#include <stdexcept>

#include "db/Migrasjoner.h"
#include "db/Migrator.h"
#include "db/SqlTjeneste.h"

namespace brakvo::test {

void byggDatabase(const std::filesystem::path& fil, std::int64_t tilVersjon) {
    const auto& alle = brakvo::db::migrasjoner();
    const std::vector<brakvo::db::Migrasjon> liste(alle.begin(), alle.begin() + tilVersjon);
    auto db = brakvo::db::Tilkobling::aapne(fil);
    db->hent("PRAGMA journal_mode = WAL");
    brakvo::db::migrer(*db, liste);
}

TempMappe::TempMappe() {
    std::string mal = (std::filesystem::temp_directory_path() / "brakvo-test-XXXXXX").string();
    if (!mkdtemp(mal.data())) throw std::runtime_error("mkdtemp feilet");
    sti_ = mal;
}

TempMappe::~TempMappe() {
    std::error_code ec;
    std::filesystem::remove_all(sti_, ec);
}

DataMappeOverstyring::DataMappeOverstyring(const std::filesystem::path& xdgConfigHome) {
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) gammel_ = v;
    setenv("XDG_CONFIG_HOME", xdgConfigHome.c_str(), 1);
}

DataMappeOverstyring::~DataMappeOverstyring() {
    if (gammel_) setenv("XDG_CONFIG_HOME", gammel_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TempDb::TempDb(Modus modus) {
    if (modus == SomDataMappe) {
        xdg_ = std::make_unique<DataMappeOverstyring>(mappe_.sti());
        db_ = brakvo::db::lastDatabase();
        fil_ = db_->fil();
    } else {
        fil_ = mappe_.sti() / "brakvo.db";
        db_ = brakvo::db::lastDatabase(fil_.string());
    }
}

TempDb::~TempDb() { db_.reset(); }

void TempDb::aapnePaaNytt() { db_ = brakvo::db::lastDatabase(fil_.string()); }

}  // namespace brakvo::test
