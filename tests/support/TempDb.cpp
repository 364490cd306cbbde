/*
 * Creates temporary folders and database files for tests and removes them afterwards. A database
 * is either built to a chosen schema version by the migrator alone or opened through the regular
 * load.
 */
#include "support/TempDb.h"

#include <cstdlib>
#include <stdexcept>

#include "db/Migrasjoner.h"
#include "db/Migrator.h"

namespace brakvo::test {

void byggDatabase(const std::filesystem::path& fil, std::int64_t tilVersjon) {
    const auto& alle = brakvo::db::migrasjoner();
    // Takes the first `tilVersjon` migrations, so 17 gives indexes 0 to 16. The value must lie
    // between 0 and the number of migrations.
    const std::vector<brakvo::db::Migrasjon> liste(alle.begin(), alle.begin() + tilVersjon);
    auto db = brakvo::db::Tilkobling::aapne(fil);
    db->hent("PRAGMA journal_mode = WAL");
    brakvo::db::migrer(*db, liste);
}

std::unique_ptr<db::Tilkobling> lastFil(const std::filesystem::path& fil, const grunn::Klokke& klokke) {
    db::MigrerteFiler migrerte;
    return db::lastDatabase(fil, migrerte, klokke);
}

TempMappe::TempMappe() {
    std::string mal = (std::filesystem::temp_directory_path() / "brakvo-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(mal.data())) throw std::runtime_error("mkdtemp feilet");
    sti_ = mal;
}

TempMappe::~TempMappe() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(sti_, ec);
}

app::Oppsett testOppsett(const std::filesystem::path& xdgConfigHome, std::optional<std::filesystem::path> hjem,
                         std::optional<grunn::klokke::Tidspunkt> tid) {
    app::Oppsett o;
    o.dataMappe = grunn::DataMappe::fra(xdgConfigHome.string(), std::nullopt);
    o.hjemmeMappe = std::move(hjem);
    o.fastTid = tid;
    return o;
}

TempDb::TempDb(Modus modus) {
    fil_ = modus == SomDataMappe ? mappe_.sti() / BRAKVO_IDENTIFIER / grunn::kDatabaseFilnavn
                                 : mappe_.sti() / grunn::kDatabaseFilnavn;
    db_ = db::lastDatabase(fil_, migrerte_, klokke_);
}

// The connection must close before `mappe_` deletes the folder holding its file.
TempDb::~TempDb() { db_.reset(); }

// The new connection opens before the old one is released, so call lukk() first when the file must
// have no open connection in between.
void TempDb::aapnePaaNytt() { db_ = db::lastDatabase(fil_, migrerte_, klokke_); }

}  // namespace brakvo::test
