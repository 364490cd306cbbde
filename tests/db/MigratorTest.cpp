// The migration list as built into the program, and a fresh database brought to the last version.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
#include <sstream>
#include <thread>

#include "db/Migrasjoner.h"
#include "db/SqlTjeneste.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::lastFil;
using brakvo::test::TempDb;
using brakvo::test::TempMappe;

namespace {

// Pins the migration list built into the program and checks what a load does with it on new,
// current, shared and replaced files. The first tests hold the list against fixed checksums, its
// numbering and the source files, without opening a database. The others load a file through
// TempDb, lastFil or lastDatabase and read the history table back, in the fresh case row by row
// against the list. hex writes two lower-case digits per byte, so a checksum of 48 bytes becomes
// the 96 characters written in the table of expected sums.
std::string hex(const Blob& b) {
    std::string s;
    char buf[3];
    for (auto c : b) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        s += buf;
    }
    return s;
}

// Quoted for use as an identifier in SQL text. Where the name is bound as a value, as in the table
// count further down, kMigrasjonsTabell is used without the quotes.
const std::string kHistorikk = std::string("\"") + kMigrasjonsTabell + "\"";

}  // namespace

// The recorded checksum of every version, as every database made by this program holds it.
// A changed byte, comment or line end in a migration file shows up here before it reaches a user.
TEST(Migrasjoner, ChecksumsOfTheBuiltInTextsAreFixed) {
    // A new migration adds an entry here, while the existing entries must stay. A database records
    // the sum when a version is applied, and the migrator refuses the file if the built-in text no
    // longer gives the same one.
    const std::map<std::int64_t, std::string> forventet = {
        {1, "c22451b51c512e2d194995081ddd8d074360930370b8295418f7308e6b088c1ef895d0911e865ff84661c5d1ec8b3856"},
        {2, "4ec84107573a9260d703a086a28bda56de7a5a913e7666e4bbe808f30064708033c3471efcb81a58a22566ef3966dae2"},
        {3, "06044be7fd466a2d95a9217c38149dc27a90bc60c2347c261671f70a937857e5c2b08f070c5beb3b0070fe6ff3c1a389"},
        {4, "a74189002124a9c0f540238a2385a6fb44cc58d8630f3baaa322cc9127bf093656962ec716c39e0b18766bef8525c195"},
        {5, "a8c850e8bf1ce5913c1ea48071beac6ad4c9e54fe0680d04f3b9eb529b02f7f15ca608c0696e5d3bfc53099ac6e01fc4"},
        {6, "ef8681c910b4274c49624e2bbed045f539b406753dcae80770d7539bab35befa01e1fcd09055388ff5b4af3c5a546362"},
        {7, "701c04e14ca7db8058e8662db973b297617377a7a4a16077ad8f74cb68c2883c085f13b1a5a1e7ed1b0f97c0cbdf6caa"},
        {8, "ee1a98a1f500f3590b531fcfeb997bbba22c2e2ce7b51d761ce874d674d94bf9f5e6ba4675f222209def6b91d2181c54"},
        {9, "85e2925b6644b9b9d57140adae1a48dcd06eda0314cced143b8d666be33e0a6a757d124806f3dbc71be94dc6589c0297"},
        {10, "7d9488194143945baec829834e3073074e9b2d087ebf721d74cffc48d04f1aa78ddda520f107d66232f97373c82dc9ad"},
        {11, "77686ffdf7a75a11b0ed4ff96188c0c35e5812c8b6c5da46502f078fb3d9e95ab51882733b11e2a529346c8765b0e0ac"},
        {12, "2c408ac0bd6daef6c86837aab8933703483c02a13cb426e0caf485df79cd999b2bf22c3c005ea61efb60b7034f81c2d5"},
        {13, "cdf1d1d975652f86ba9fa9af7f724ff97d0f026c06c6bea4ebb479b358568a34dad621ba42c7108b36f9265f04112023"},
        {14, "9c163681365d6d7e9b703ac8db2d70f381e5e5caf539f17718490972cadb9a8a8146f8e19f4d93c01bf495ab67f2c3bd"},
        {15, "106570d604008b15a885e0317f1cfb28905fa1e2b7e50261f3529fb2a76cec562948e5672527d7ca50904ca77d8a5530"},
        {16, "9f4363d6099cd728e1f37cd49102e13f7d67c1f9389daf3ee9bb77622c92494a6b0cbec4633e87914652db2164443c53"},
        {17, "69d19bb2227cf647c3ce4c24257069f0cb038cdace66e08c472cab531848cb4e034f5366ffdf7d25b68b4731d9ce4cb6"},
        {18, "62a1a9aeba0f4aecc6eab4f269197b8af3d5fc24813c7e516397afe0c0b570dca65a9ee5b6b18f5a98ff91892d5c620a"},
        {19, "92400d5043612191ef63b6a64211171862ec957e17ee3886123f914413aa7b4ff022e67ba96c316be3dc9ac53cae2caf"},
        {20, "0e3ab8e27f8b09a650a5780b8fade572a72d2f78aa9d1255eff9e0d8c840027f35c3f0b09ce35cc221914e25daf93558"},
        {21, "4cb4d0144312b7d7870a5366845bbea8c2ccbed2cf701f6b77d810672cfb136092edb7377c6441b4f1af66e55c42ba3a"},
        {22, "735761900303936923d12ab4bf4df234f821e6614c2b8eabedae03482262c4bea6deba9a5ad95e0f1abe4c66cf67116f"},
        {23, "36cbd53dc435a6a1ebdaffcb9397918006b198882d1733bc8736361993d505b44feb560eb09cf93db2abc3daa6009bac"},
        {24, "2aa8529d2ed7c2eaa5974514dec650480dccae035ae41a72502e669278b31f487e91e027854f84f8a8bfa7782c0725a9"},
        {25, "a0ced4f4151f3271a0ba901afb460fb44e06e20c9855f9bccfeb8b76e1a5f356bafbd95d3d614c5e39643a4a770337c7"},
        {26, "94870c04f4ed0f24f177b780d03ef6d3232c81854effd7ef6bde1c5fd36154d91530a9a74cd807cc2052911b6011636e"},
    };
    const auto& liste = migrasjoner();
    // Equal sizes come first; after that a version missing from the map makes at() throw, so a
    // renumbered migration cannot slip through.
    ASSERT_EQ(liste.size(), forventet.size());
    for (const auto& m : liste) EXPECT_EQ(hex(migrasjonsChecksum(m.sql)), forventet.at(m.versjon)) << m.versjon;
}

TEST(Migrasjoner, ListRunsFromOneToTheLastWithTheRecordedDescriptions) {
    const auto& liste = migrasjoner();
    ASSERT_EQ(liste.size(), static_cast<std::size_t>(kSisteMigrasjon));
    // Numbers without gaps from 1 are what lets other tests pair history row i with list element i
    // and use kSisteMigrasjon as the number of rows.
    for (std::size_t i = 0; i < liste.size(); ++i) EXPECT_EQ(liste[i].versjon, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(migrasjon(1).beskrivelse, "create base schema");
    EXPECT_EQ(migrasjon(18).beskrivelse, "fiks fk prosjekter+tilbud (kunder -> kunde)");
    EXPECT_EQ(migrasjon(24).beskrivelse, "ai_aktivitet ref_fast_kostnad_id (fast-kostnad-utkast)");
    EXPECT_EQ(migrasjon(25).beskrivelse, "kontosummer per aar og kilde for inngaaende saldo");
    EXPECT_THROW(migrasjon(kSisteMigrasjon + 1), std::out_of_range);
}

// The embedded bytes are the files' bytes: CR LF line ends survive the build unchanged.
TEST(Migrasjoner, EmbeddedTextsAreTheFilesByteForByteWithCrLf) {
    // The source folder comes from a macro set by the build, so this test needs the source tree in
    // place when it runs.
    const std::filesystem::path mappe = std::filesystem::path(BRAKVO_SOURCE_DIR) / "host" / "migrations";
    std::map<std::int64_t, std::string> filer;
    for (const auto& e : std::filesystem::directory_iterator(mappe)) {
        // Binary mode matters on Windows, where text mode would turn CR LF into LF and make the
        // comparison fail.
        std::ifstream inn(e.path(), std::ios::binary);
        // The first three characters of the file name are the version, so a name starting with 018
        // gives 18. Two files with the same number would overwrite each other here, and the size
        // check below would then come up short.
        filer[std::stoll(e.path().filename().string().substr(0, 3))] =
            std::string(std::istreambuf_iterator<char>(inn), {});
    }
    ASSERT_EQ(filer.size(), static_cast<std::size_t>(kSisteMigrasjon));
    for (const auto& m : migrasjoner()) {
        EXPECT_EQ(m.sql, filer.at(m.versjon)) << m.versjon;
        EXPECT_NE(m.sql.find("\r\n"), std::string::npos) << m.versjon;
        // The search above only shows that there is some CR LF. This loop makes sure that no line
        // ends in LF alone, with i > 0 guarding the look at the byte before.
        for (std::size_t i = 0; i < m.sql.size(); ++i) {
            if (m.sql[i] == '\n') {
                ASSERT_TRUE(i > 0 && m.sql[i - 1] == '\r') << "bare LF i versjon " << m.versjon;
            }
        }
    }
}

TEST(SqlTjeneste, FreshLoadCreatesTheFileInWalModeWithOneHistoryRowPerMigration) {
    TempDb tdb(TempDb::SomDataMappe);
    EXPECT_EQ(tdb.fil(), tdb.mappe() / BRAKVO_IDENTIFIER / "brakvo.db");
    EXPECT_TRUE(std::filesystem::exists(tdb.fil()));
    auto& db = tdb.db();
    // WAL mode is stored in the file, while foreign key enforcement has to be turned on for each
    // connection; both are expected from an ordinary load.
    EXPECT_EQ(db.hentEn("PRAGMA journal_mode")->tekst("journal_mode"), "wal");
    EXPECT_EQ(db.hentEn("PRAGMA foreign_keys")->heltall("foreign_keys"), 1);

    auto rader = db.hent("SELECT version, description, success, checksum, execution_time, installed_on FROM " +
                         kHistorikk + " ORDER BY version");
    ASSERT_EQ(rader.size(), static_cast<std::size_t>(kSisteMigrasjon));
    for (std::size_t i = 0; i < rader.size(); ++i) {
        const auto& r = rader[i];
        const auto& m = migrasjoner()[i];
        EXPECT_EQ(r.heltall("version"), m.versjon);
        EXPECT_EQ(r.tekst("description"), m.beskrivelse);
        EXPECT_TRUE(r.flagg("success"));
        // std::get throws if the column came back as anything but a blob, so the storage type is
        // checked along with the bytes.
        const auto& sum = std::get<Blob>(r.verdi("checksum"));
        EXPECT_EQ(sum.size(), 48u);
        EXPECT_EQ(sum, migrasjonsChecksum(m.sql));
        EXPECT_GE(r.heltall("execution_time"), 0) << "kjøretiden skal være målt";
        EXPECT_FALSE(r.tekst("installed_on").empty());
    }

    // Leaves out SQLite's own tables and the history table, so the number below counts what the
    // migrations create. A migration that adds or drops a table has to change it.
    auto tabeller = db.hent(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
        "AND name <> $1 ORDER BY name",
        {std::string(kMigrasjonsTabell)});
    EXPECT_EQ(tabeller.size(), 26u);
    // SQLite makes this table itself once a table with AUTOINCREMENT exists. The query above
    // filters it out, so it is looked up separately.
    EXPECT_TRUE(db.hentEn("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"));
    // The only triggers and view are those that keep the sums per account and year, and the hour
    // entry's billed flag in step with its invoice line.
    std::vector<std::string> avledet;
    // The type is put before the name, so the sorted list has the triggers first and the view
    // last, as the expected list is written.
    for (const auto& r :
         db.hent("SELECT type || ' ' || name AS n FROM sqlite_master WHERE type IN ('trigger', 'view') ORDER BY n"))
        avledet.push_back(r.tekst("n"));
    EXPECT_EQ(avledet,
              (std::vector<std::string>{"trigger kontosum_bilag_endres", "trigger kontosum_bilag_endret",
                                        "trigger kontosum_bilag_slettes", "trigger kontosum_linje_endres",
                                        "trigger kontosum_linje_endret", "trigger kontosum_linje_inn",
                                        "trigger kontosum_linje_slettes", "trigger timeregistrering_fakturert_endret",
                                        "trigger timeregistrering_fakturert_inn", "view telt_linje"}));
}

TEST(SqlTjeneste, ResolvesTheUrlAgainstTheDataFolderAndTakesAbsolutePaths) {
    TempMappe mappe;
    const auto data = brakvo::grunn::DataMappe::fra(mappe.sti().string(), std::nullopt);
    // A relative name after the scheme lands in the program's own folder under the data folder. An
    // absolute path is kept as it is, with or without the scheme.
    EXPECT_EQ(databaseFil("sqlite:brakvo.db", data), mappe.sti() / BRAKVO_IDENTIFIER / "brakvo.db");
    EXPECT_EQ(databaseFil("sqlite:/a/b.db", data), std::filesystem::path("/a/b.db"));
    EXPECT_EQ(databaseFil("/a/b.db.restore-tmp", data), std::filesystem::path("/a/b.db.restore-tmp"));
    // A relative name without the scheme is refused rather than resolved against the working
    // directory, and so is a scheme with nothing after it.
    EXPECT_THROW(databaseFil("brakvo.db", data), std::runtime_error);
    EXPECT_THROW(databaseFil("sqlite:", data), std::runtime_error);
}

TEST(SqlTjeneste, SecondLoadInTheSameProcessLeavesHistoryAndSchemaAlone) {
    TempDb tdb;
    auto foer = tdb.db().hent("SELECT version, installed_on, execution_time FROM " + kHistorikk);
    auto skjema = tdb.db().hent("SELECT sql FROM sqlite_master ORDER BY name");
    auto andre = lastFil(tdb.fil());
    // These two lines compare row counts; that no row was rewritten follows from total_changes
    // below.
    EXPECT_EQ(andre->hent("SELECT version, installed_on, execution_time FROM " + kHistorikk).size(), foer.size());
    EXPECT_EQ(andre->hent("SELECT sql FROM sqlite_master ORDER BY name").size(), skjema.size());
    // total_changes counts the rows a connection has inserted, updated or deleted since it was
    // opened, so zero covers the load itself.
    EXPECT_EQ(andre->hentEn("SELECT total_changes() AS n")->heltall("n"), 0);
}

TEST(SqlTjeneste, AFileAtTheLastVersionLoadsWithoutAnyChangeAndWithoutACopy) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    brakvo::test::byggDatabase(fil, kSisteMigrasjon);
    std::string foer;
    {
        auto db = Tilkobling::aapne(fil);
        // The recorded times are part of the text, so a history written anew with the same
        // versions would still show up as a difference.
        for (const auto& r : db->hent("SELECT version, installed_on, execution_time FROM " + kHistorikk))
            foer += r.tekst("version") + r.tekst("installed_on") + r.tekst("execution_time");
    }
    auto db = lastFil(fil);
    std::string etter;
    for (const auto& r : db->hent("SELECT version, installed_on, execution_time FROM " + kHistorikk))
        etter += r.tekst("version") + r.tekst("installed_on") + r.tekst("execution_time");
    EXPECT_EQ(etter, foer);
    EXPECT_EQ(db->hentEn("SELECT total_changes() AS n")->heltall("n"), 0);
    // The copy made before pending migrations has this text in its name. With nothing pending
    // there must be none.
    for (const auto& e : std::filesystem::directory_iterator(mappe.sti()))
        EXPECT_EQ(e.path().filename().string().find("FOR-MIGRERING"), std::string::npos);
}

TEST(SqlTjeneste, LoadsOfTheSameNewFileFromSeveralThreadsMigrateItOnce) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    std::vector<std::thread> traader;
    // One slot per thread, sized before any thread starts, so each writes to its own string
    // without a lock and the vector never moves.
    std::vector<std::string> feil(4);
    // One run: the threads share its set of migrated files, which holds them off each other.
    MigrerteFiler migrerte;
    const brakvo::grunn::Klokke klokke;
    for (std::size_t i = 0; i < feil.size(); ++i)
        traader.emplace_back([&, i] {
            // An exception that leaves a thread's function ends the whole process, so it is kept
            // as text and reported from the main thread.
            try {
                lastDatabase(fil, migrerte, klokke);
            } catch (const std::exception& e) {
                feil[i] = e.what();
            }
        });
    // The joins must come before the slots are read; until then the threads may still be writing
    // to them.
    for (auto& t : traader) t.join();
    for (const auto& f : feil) EXPECT_EQ(f, "");
    auto db = lastFil(fil);
    // As many rows as there are migrations: the thread that came first did the work, and the
    // others added nothing.
    EXPECT_EQ(db->hentEn("SELECT COUNT(*) AS n FROM " + kHistorikk)->heltall("n"), kSisteMigrasjon);
}

// A restore makes its working copy anew under the same name, and a copy can be put back in place
// of the live file: each is a file of its own and gets its pending migrations.
TEST(SqlTjeneste, AFileReplacedUnderTheSameNameIsMigratedAgain) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db.restore-tmp";
    // The returned connection is dropped at once, so the file is closed before it is removed on
    // the next line.
    lastFil(fil);
    // After a normal close the journal files may already be gone; remove returns false for a
    // missing file instead of throwing.
    for (const char* endelse : {"", "-wal", "-shm"}) std::filesystem::remove(fil.string() + endelse);
    EXPECT_EQ(lastFil(fil)->hentEn("SELECT COUNT(*) AS n FROM " + kHistorikk)->heltall("n"), kSisteMigrasjon);

    const auto gammel = mappe.sti() / "gammel.db";
    brakvo::test::byggDatabase(gammel, 17);
    // The journal files belong to the file being replaced and have to go before the rename, or
    // SQLite could take an old log for the new file's own.
    for (const char* endelse : {"-wal", "-shm"}) std::filesystem::remove(fil.string() + endelse);
    std::filesystem::rename(gammel, fil);
    // The file put in place ends at version 17, so the last version is reached only if this load
    // ran the migrations from 18 on, although the same path was loaded twice before.
    EXPECT_EQ(lastFil(fil)->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), kSisteMigrasjon);
}
