// The repair of migration 18's recorded checksum: each outcome, the errors, and that it writes
// nothing but that one checksum.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "db/ChecksumReparasjon.h"
#include "db/Migrasjoner.h"
#include "db/SqlTjeneste.h"
#include "support/Filer.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::byggDatabase;
using brakvo::test::lastFil;
using brakvo::test::lesFil;
using brakvo::test::TempMappe;

namespace {

// The history table's name in double quotes, ready to be joined into SQL, where an identifier
// cannot be bound as a parameter.
const std::string kHistorikk = std::string("\"") + kMigrasjonsTabell + "\"";

// Reads through a connection of its own, which ends with the call. The version must be recorded in
// the file, since the row is used without a check, and std::get throws if the column holds
// anything but a blob.
Blob lagretChecksum(const std::filesystem::path& fil, std::int64_t versjon) {
    auto db = Tilkobling::aapneEksisterende(fil);
    return std::get<Blob>(
        db->hentEn("SELECT checksum FROM " + kHistorikk + " WHERE version = $1", {versjon})->verdi("checksum"));
}

// One starting state and its expected answer. The flag endresFilen picks the checks: unchanged
// bytes, or one checksum rewritten and the others kept.
struct Utfall {
    const char* navn;
    std::function<void(const std::filesystem::path&)> lag;  // makes the file (or not)
    const char* ord;
    bool endresFilen;
};

}  // namespace

TEST(ChecksumReparasjon, AnswersWithTheOutcomeWordAndOnlyRewritesAStaleChecksum) {
    const std::vector<Utfall> tilfeller = {
        {"ingen fil", [](const std::filesystem::path&) {}, "ingen-db", false},
        {"tom fil på null byte", [](const std::filesystem::path& f) { std::ofstream(f).close(); },
         "ingen-migrasjonstabell", false},
        {"database uten historikk",
         [](const std::filesystem::path& f) { Tilkobling::aapne(f)->kjorSkript("CREATE TABLE x (a)"); },
         "ingen-migrasjonstabell", false},
        {"versjon 17", [](const std::filesystem::path& f) { byggDatabase(f, 17); }, "v18-ikke-anvendt", false},
        {"siste versjon fra den innebygde teksten",
         [](const std::filesystem::path& f) { byggDatabase(f, kSisteMigrasjon); }, "allerede-ok", false},
        {"annen sjekksum av samme lengde",
         [](const std::filesystem::path& f) {
             // The file is built whole and only the recorded checksum of version 18 is then
             // replaced, so the schema is right and the record alone is stale.
             byggDatabase(f, kSisteMigrasjon);
             Tilkobling::aapne(f)->kjor("UPDATE " + kHistorikk + " SET checksum = $1 WHERE version = 18",
                                        {migrasjonsChecksum("en eldre tekst")});
         },
         "reparert", true},
        {"sjekksum av en annen lengde",
         [](const std::filesystem::path& f) {
             // Two bytes only: a checksum of the wrong length must count as stale and not as an
             // error.
             byggDatabase(f, kSisteMigrasjon);
             Tilkobling::aapne(f)->kjor("UPDATE " + kHistorikk + " SET checksum = x'0102' WHERE version = 18");
         },
         "reparert", true},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        TempMappe mappe;
        const auto fil = mappe.sti() / "data" / "brakvo.db";
        // The folder is left out in the "ingen-db" case, so that the check below can tell whether
        // the repair created it.
        if (std::string(t.ord) != "ingen-db") std::filesystem::create_directories(fil.parent_path());
        t.lag(fil);
        // Taken before the repair, for the byte-by-byte comparison in the cases that must leave
        // the file alone.
        const std::string foer = std::filesystem::exists(fil) ? lesFil(fil) : "";
        std::map<std::int64_t, Blob> andre;
        // The other checksums are read only where a repair is expected, since some of the
        // remaining cases have no history table to read from.
        if (t.endresFilen)
            for (std::int64_t v = 1; v <= kSisteMigrasjon; ++v)
                if (v != 18) andre[v] = lagretChecksum(fil, v);

        EXPECT_EQ(reparerMigrasjonChecksums(fil), t.ord);

        if (std::string(t.ord) == "ingen-db") {
            EXPECT_FALSE(std::filesystem::exists(fil.parent_path())) << "verken mappe eller fil opprettes";
        } else if (!t.endresFilen) {
            EXPECT_EQ(lesFil(fil), foer);
        } else {
            // The repaired checksum must be that of the embedded text of migration 18, with the
            // neighbours as before. A second run then finds nothing to do, and the ordinary load
            // accepts the file.
            EXPECT_EQ(lagretChecksum(fil, 18), migrasjonsChecksum(migrasjon(18).sql));
            for (const auto& [v, sum] : andre) EXPECT_EQ(lagretChecksum(fil, v), sum) << v;
            EXPECT_EQ(reparerMigrasjonChecksums(fil), "allerede-ok");
            EXPECT_NO_THROW(lastFil(fil));
        }
    }
}

// The repair does not migrate: at version 17 there is no row for 18 to correct, so it says so and
// leaves the upgrade to the load. What the load then records must already satisfy the repair.
TEST(ChecksumReparasjon, AVersion17FileIsThenBroughtToTheLastVersionByTheLoad) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, 17);
    EXPECT_EQ(reparerMigrasjonChecksums(fil), "v18-ikke-anvendt");
    auto db = lastFil(fil);
    EXPECT_EQ(db->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), kSisteMigrasjon);
    // Lets go of the loaded connection before the repair opens the same file.
    db.reset();
    EXPECT_EQ(reparerMigrasjonChecksums(fil), "allerede-ok");
}

TEST(ChecksumReparasjon, AFileThatIsNoDatabaseFailsWithSqlitesOwnText) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    // A full 4096 bytes of text with no database header, so SQLite refuses the content. An empty
    // file would not do here, as it counts as a database without tables.
    std::ofstream(fil, std::ios::binary) << std::string(4096, 'x');
    try {
        reparerMigrasjonChecksums(fil);
        FAIL() << "skulle feile";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "file is not a database");
    }
    EXPECT_EQ(lesFil(fil), std::string(4096, 'x'));
}

// The overload that takes a data folder must look where databaseFil points: the answer goes from
// "ingen-db" to "allerede-ok" once the load has made a file at that path.
TEST(ChecksumReparasjon, FindsTheFileInTheDataFolderOrSaysWhyItCannot) {
    TempMappe mappe;
    const auto data = brakvo::grunn::DataMappe::fra(mappe.sti().string(), std::nullopt);
    EXPECT_EQ(reparerMigrasjonChecksums(data), "ingen-db");
    lastFil(databaseFil(brakvo::grunn::kDatabaseUrl, data));
    EXPECT_EQ(reparerMigrasjonChecksums(data), "allerede-ok");

    // With neither source given there is no folder to resolve, and both the repair and databaseFil
    // must throw instead of falling back to some other place.
    const brakvo::grunn::DataMappe ingen = brakvo::grunn::DataMappe::fra(std::nullopt, std::nullopt);
    try {
        reparerMigrasjonChecksums(ingen);
        ADD_FAILURE() << "skulle feile uten datamappe";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(std::string(e.what()).rfind("Fant ikke config-mappe: ", 0), 0u) << e.what();
    }
    EXPECT_THROW(databaseFil(brakvo::grunn::kDatabaseUrl, ingen), std::runtime_error);
}
