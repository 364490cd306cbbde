// Database-file copies on real files: when the start-up copy is due, what the retention keeps,
// the listing, a copy holding what is still in the write-ahead log, and putting a copy back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/DatabaseKopier.h"
#include "db/Migrasjoner.h"
#include "grunn/DataMappe.h"
#include "grunn/LokalLagring.h"
#include "support/Filer.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

namespace fs = std::filesystem;
using namespace brakvo::app;

// Points HOME at the test's folder, so the default backup folder lies inside it.
void skriv(const fs::path& fil, std::size_t bytes) { std::ofstream(fil, std::ios::binary) << std::string(bytes, 'x'); }

// Sorted because a directory iterator gives no particular order, which lets a whole folder be
// compared with an expected list.
std::vector<std::string> filnavn(const fs::path& mappe) {
    std::vector<std::string> ut;
    for (const auto& e : fs::directory_iterator(mappe)) ut.push_back(e.path().filename().string());
    std::sort(ut.begin(), ut.end());
    return ut;
}

// A listing entry with no file behind it: the name doubles as the path, the time is read from the
// name, and the size is 0.
DatabaseKopiOppforing kopi(const std::string& navn) { return {navn, navn, tidspunktFraKopinavn(navn), 0}; }

// "brakvo-<stamp>.db" for a UTC time.
std::string navnFor(grunn::klokke::Tidspunkt t) {
    // The first 19 characters end at the seconds, so "2026-03-10T12:00:00.000Z" becomes
    // "2026-03-10T12:00:00" and then, with dashes, "2026-03-10-12-00-00".
    std::string s = grunn::klokke::isoTidspunkt(t).substr(0, 19);
    for (char& c : s)
        if (c == ':' || c == 'T') c = '-';
    return "brakvo-" + s + ".db";
}

// Dereferences the parse result unchecked, so it must only be given text that is a valid time.
grunn::klokke::Tidspunkt tid(const char* iso) { return *grunn::klokke::lesIso(iso); }

// Runs the copy functions and commands against a real database in the test's own folder, under a
// clock that stands still until a test moves it. File names and times can therefore be written out
// in full in the expectations.
class DatabaseKopier : public KommandoTest {
protected:
    fs::path backup() const { return mappe.sti() / "Documents" / "Brakvo-backups"; }
    grunn::LokalLagring& lager() { return kontekst.lager(); }
    fs::path live() const { return kontekst.dataMappe().databaseSti(); }
    // Opens the file with a connection of its own, so the count speaks for the file at that path
    // and not for what the context has open. COUNT(*) gives a row even for an empty table, so the
    // result can be dereferenced.
    std::int64_t antallKontoer(const fs::path& fil) {
        return db::Tilkobling::aapneEksisterende(fil)->hentEn("SELECT COUNT(*) AS n FROM konto")->heltall("n");
    }
};

TEST_F(DatabaseKopier, StartUpCopyIsDueAfterTwentyFourHoursOrWithoutAReadableTime) {
    struct Tilfelle {
        std::optional<std::string> siste;
        bool kopi;
    };
    // The clock stands at 2026-03-10T12:00:00Z.
    const Tilfelle tilfeller[] = {
        {"2026-03-09T12:01:00.000Z", false},  // 23 h 59 min
        {"2026-03-09T12:00:00.000Z", true},   // 24 h exactly
        {"ikke et tidspunkt", true},         {std::nullopt, true},
        {"2026-03-11T12:00:00.000Z", true},  // ahead of the clock
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.siste.value_or("(ingen)"));
        // Set or cleared for each case, because a case that made a copy has just stored the
        // clock's time as the last one, and the next would then not be due.
        t.siste ? lager().sett(kSisteBackupNokkel, *t.siste) : lager().fjern(kSisteBackupNokkel);
        auto sti = autoBackup(kontekst);
        EXPECT_EQ(sti.has_value(), t.kopi);
        if (!t.kopi) continue;
        EXPECT_EQ(*sti, backup() / "brakvo-2026-03-10-12-00-00.db");
        EXPECT_TRUE(fs::exists(*sti));
        EXPECT_EQ(sisteBackupTidspunkt(kontekst), "2026-03-10T12:00:00.000Z");
    }
}

TEST_F(DatabaseKopier, AFailingStartUpCopyIsLoggedAndGivesNothing) {
    skriv(mappe.sti() / "fil", 1);
    // The setter refuses a folder it cannot make, so it is given a good one first and the bad path
    // is then written straight into the storage.
    settBackupMappe(kontekst, (mappe.sti() / "b").string());
    lager().sett(kBackupMappeNokkel, (mappe.sti() / "fil" / "under").string());  // a file where a folder must be
    FangetLogg logg;
    EXPECT_EQ(autoBackup(kontekst), std::nullopt);
    EXPECT_NE(logg.tekst().find("[Brakvo] Auto-backup feilet: Kunne ikke opprette backup-mappe"), std::string::npos);
    // The time is stored only for a copy that was made. After a failure there is still none, so
    // the next start-up tries again.
    EXPECT_EQ(sisteBackupTidspunkt(kontekst), std::nullopt);
}

// A copy stays if it is from the last 30 days, the newest of one of the 12 most recent months, or
// the newest of its year. Files whose name holds no readable time are left alone.
TEST_F(DatabaseKopier, TwoYearsOfDailyCopiesAreThinnedToDaysMonthsAndYears) {
    fs::create_directories(backup());
    const auto naa = tid("2026-03-10T12:00:00.000Z");
    std::size_t antall = 0;
    // One copy a day at 02:00 from 11 March 2024 to 10 March 2026 makes 730 files.
    for (auto t = tid("2024-03-11T02:00:00.000Z"); t <= naa; t += std::chrono::days(1), ++antall)
        skriv(backup() / navnFor(t), 1);
    const char* alltidBeholdt[] = {"brakvo-FOR-RESTORE-2024-05-01-10-00-00.db", "brakvo-uten-tid.db"};
    for (const char* n : alltidBeholdt) skriv(backup() / n, 1), ++antall;

    std::vector<std::string> ventet(std::begin(alltidBeholdt), std::end(alltidBeholdt));
    // The last 30 days: 9 February (02:00 is after 8 February 12:00) to 10 March.
    for (auto t = tid("2026-02-09T02:00:00.000Z"); t <= naa; t += std::chrono::days(1)) ventet.push_back(navnFor(t));
    // The newest of each of the 12 most recent months (March and February are among the 30 days),
    // and of each year.
    for (const char* dag : {"2026-01-31", "2025-12-31", "2025-11-30", "2025-10-31", "2025-09-30", "2025-08-31",
                            "2025-07-31", "2025-06-30", "2025-05-31", "2025-04-30", "2024-12-31"})
        ventet.push_back(navnFor(tid((std::string(dag) + "T02:00:00.000Z").c_str())));
    std::sort(ventet.begin(), ventet.end());

    kontekst.klokke().settFast(naa);
    const auto fjernet = ryddGamleKopier(kontekst);
    EXPECT_EQ(filnavn(backup()), ventet);
    // 730 daily copies and 2 without a time make 732. Kept are those 2, 30 days and 11 older month
    // or year copies, 43 in all, so 689 are removed.
    EXPECT_EQ(fjernet.size(), antall - ventet.size());
    EXPECT_EQ(ryddGamleKopier(kontekst), std::vector<std::string>{});  // nothing more to thin
}

// The copy of 2 January 2020 is really a folder with something in it, which cannot be deleted as a
// file can. The removal must log that and carry on to the older one.
TEST_F(DatabaseKopier, ARemovalThatFailsIsLoggedAndTheOthersGoOn) {
    fs::create_directories(backup());
    // Steps of 30 days from 15 March 2025 land in twelve different months, from 14 April 2025 to
    // 10 March 2026.
    for (int m = 1; m <= 12; ++m)  // twelve newer months, so 2020 keeps only its year's newest
        skriv(backup() / navnFor(tid("2025-03-15T10:00:00.000Z") + std::chrono::days(30 * m)), 1);
    // Newest first: the one that cannot be removed comes before one that can.
    fs::create_directories(backup() / "brakvo-2020-01-02-00-00-00.db" / "innhold");
    skriv(backup() / "brakvo-2020-01-01-00-00-00.db", 1);
    skriv(backup() / "brakvo-2020-01-03-00-00-00.db", 1);

    FangetLogg logg;
    // Only what was really removed is returned. The copy of 3 January stays as the newest of 2020,
    // and the one of 2 January is missing from the list because its removal failed.
    EXPECT_EQ(ryddGamleKopier(kontekst), std::vector<std::string>{"brakvo-2020-01-01-00-00-00.db"});
    EXPECT_NE(logg.tekst().find("[Brakvo] Kunne ikke slette gammel backup brakvo-2020-01-02-00-00-00.db: "),
              std::string::npos);
    EXPECT_TRUE(fs::exists(backup() / "brakvo-2020-01-03-00-00-00.db"));
}

// Read as Oslo time, the copy of 31 December would belong to 2026 and leave the one from June as
// the newest of 2025; the copy of 31 January would likewise move to February.
TEST_F(DatabaseKopier, AMonthAndAYearAreThoseOfTheUtcStampWhateverTheLocalZone) {
    // 23:30 UTC on 31 December and 31 January is already the next day in Oslo (TZ of the tests).
    std::vector<DatabaseKopiOppforing> kopier = {
        kopi("brakvo-2025-06-01-10-00-00.db"), kopi("brakvo-2025-12-31-23-30-00.db"),
        kopi("brakvo-2026-01-15-10-00-00.db"), kopi("brakvo-2026-01-31-23-30-00.db")};
    // Adds one copy on the 15th of each month from February to December, so that 2026 fills all 12
    // month places and 2025 can only be kept by the year rule.
    for (int m = 2; m <= 12; ++m)
        kopier.push_back(kopi("brakvo-2026-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-15-10-00-00.db"));
    // The choice is made from the entries and the given time alone, so no files are needed. In
    // June 2027 none of them is within 30 days.
    const auto behold = velgKopierSomBeholdes(kopier, tid("2027-06-01T12:00:00.000Z"));
    EXPECT_TRUE(behold.count("brakvo-2026-01-31-23-30-00.db"));  // January's newest
    EXPECT_FALSE(behold.count("brakvo-2026-01-15-10-00-00.db"));
    EXPECT_TRUE(behold.count("brakvo-2025-12-31-23-30-00.db"));  // 2025's newest, outside the 12 months
    EXPECT_FALSE(behold.count("brakvo-2025-06-01-10-00-00.db"));
    // Twelve months of 2026 and the newest of 2025. The newest of 2026 is December's, already
    // counted among the months.
    EXPECT_EQ(behold.size(), 13u);
}

// Each rejected name breaks the pattern in one place: text before the stamp, a letter among the
// digits, missing seconds, an extra ending, a T for a dash, or no stamp at all. The time read out
// has no zone mark, though the stamp is UTC.
TEST_F(DatabaseKopier, TimeIsReadOnlyFromAFullStampBetweenPrefixAndEnding) {
    const std::pair<const char*, std::optional<std::string>> tilfeller[] = {
        {"brakvo-2026-03-05-14-07-09.db", "2026-03-05T14:07:09"},
        {"brakvo-FOR-RESTORE-2026-03-05-14-07-09.db", std::nullopt},
        {"brakvo-2026-03-05-14-07-0x.db", std::nullopt},
        {"brakvo-2026-03-05-14-07.db", std::nullopt},
        {"brakvo-2026-03-05-14-07-09.db.tmp", std::nullopt},
        {"brakvo-2026-03-05T14-07-09.db", std::nullopt},
        {"brakvo-.db", std::nullopt},
    };
    for (const auto& [navn, ventet] : tilfeller) EXPECT_EQ(tidspunktFraKopinavn(navn), ventet) << navn;
}

TEST_F(DatabaseKopier, ListingIsNewestFirstWithUntimedLastAndUnreadableSizesZero) {
    EXPECT_EQ(ok("databaseKopier.listDatabaseKopier"), Json::array());  // no folder yet
    // A folder bearing a copy's name is listed too, with size 0 since it has no file size to read.
    fs::create_directories(backup() / "brakvo-mappe.db");
    skriv(backup() / "brakvo-2026-03-01-08-00-00.db", 10);
    skriv(backup() / "brakvo-2026-03-05-08-00-00.db", 3);
    skriv(backup() / "brakvo-FOR-RESTORE-2026-03-06-08-00-00.db", 7);
    skriv(backup() / "annet.db", 1);
    skriv(backup() / "brakvo-2026-03-07-08-00-00.db.tmp", 1);

    const Json liste = ok("databaseKopier.listDatabaseKopier");
    std::vector<std::tuple<std::string, Json, std::uint64_t>> sett;
    for (const auto& k : liste) {
        EXPECT_EQ(k["sti"], (backup() / k["navn"].get<std::string>()).string());
        sett.emplace_back(k["navn"], k["tidspunkt"], k["storrelse"]);
    }
    // The safety copy has the latest stamp of those listed, yet comes last, because its name gives
    // no time. "annet.db" lacks the prefix and the ".db.tmp" file the ending, so neither is
    // listed.
    const std::vector<std::tuple<std::string, Json, std::uint64_t>> ventet = {
        {"brakvo-2026-03-05-08-00-00.db", "2026-03-05T08:00:00", 3},
        {"brakvo-2026-03-01-08-00-00.db", "2026-03-01T08:00:00", 10},
        {"brakvo-mappe.db", nullptr, 0},
        {"brakvo-FOR-RESTORE-2026-03-06-08-00-00.db", nullptr, 7},
    };
    EXPECT_EQ(sett, ventet);
}

TEST_F(DatabaseKopier, ACopyHoldsWhatIsStillInTheLogAndTheRetentionRunsAfter) {
    auto leie = kontekst.database().leie();
    auto& db = *leie;
    // Keeps SQLite from moving the log into the main file by itself, so the row inserted below
    // stays in the "-wal" file. The lease is held throughout, so the copy is made while a
    // connection is open.
    db.hent("PRAGMA wal_autocheckpoint = 0");
    const auto foer = antallKontoer(live());
    db.kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (9999, 'Bare i loggen', 9)");
    fs::path wal = live();
    // += adds to the file name itself, where / would have begun a new path component.
    wal += "-wal";
    // With an empty log the test would pass without showing anything, so it stops here.
    ASSERT_GT(fs::file_size(wal), 0u);
    fs::create_directories(backup());
    skriv(backup() / "brakvo-2020-01-01-00-00-00.db", 1);
    skriv(backup() / "brakvo-2020-01-02-00-00-00.db", 1);

    const Json sti = ok("databaseKopier.lagDatabaseKopi");
    EXPECT_EQ(sti, (backup() / "brakvo-2026-03-10-12-00-00.db").string());
    EXPECT_EQ(antallKontoer(sti.get<std::string>()), foer + 1);
    EXPECT_EQ(ok("databaseKopier.sisteBackupTidspunkt"), "2026-03-10T12:00:00.000Z");
    // Both old files are from January 2020, so only the newer is kept, as the newest of its month
    // and year. Its fellow is gone, which shows that the retention ran as part of the command.
    EXPECT_EQ(filnavn(backup()),
              (std::vector<std::string>{"brakvo-2020-01-02-00-00-00.db", "brakvo-2026-03-10-12-00-00.db"}));

    // A second copy in the same second replaces the first.
    db.kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (9998, 'Enda en', 9)");
    EXPECT_EQ(ok("databaseKopier.lagDatabaseKopi"), sti);
    EXPECT_EQ(antallKontoer(sti.get<std::string>()), foer + 2);
}

// Each copy holds the whole books: the folder the program makes for them is the owner's alone, while
// a folder the owner had already keeps the rights given it.
TEST_F(DatabaseKopier, TheFolderMadeForTheCopiesIsReadableByTheOwnerAlone) {
    // Masks out everything but the read, write and execute bits, so that a set-group or sticky bit
    // does not disturb the comparison.
    const auto rettigheter = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    ok("databaseKopier.lagDatabaseKopi");
    EXPECT_EQ(rettigheter(backup()), fs::perms::owner_all);

    const fs::path delt = mappe.sti() / "delt";
    fs::create_directories(delt);
    // Rights that differ from the owner-only ones above, so a tightening of this folder would
    // show.
    fs::permissions(delt, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ok("databaseKopier.settBackupMappe", {{"sti", delt.string()}});
    ok("databaseKopier.lagDatabaseKopi");
    EXPECT_EQ(rettigheter(delt), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(DatabaseKopier, TheFolderSettingFallsBackToTheDefaultAndRefusesAFolderItCannotMake) {
    EXPECT_EQ(ok("databaseKopier.backupMappe"), backup().string());
    EXPECT_EQ(ok("databaseKopier.standardBackupMappe"), backup().string());

    const fs::path valgt = mappe.sti() / "sky" / "Brakvo";
    ok("databaseKopier.settBackupMappe", {{"sti", "  " + valgt.string() + " "}});
    EXPECT_TRUE(fs::is_directory(valgt));
    EXPECT_EQ(lager().hent(kBackupMappeNokkel), "  " + valgt.string() + " ");  // stored unchanged, read trimmed
    EXPECT_EQ(ok("databaseKopier.backupMappe"), valgt.string());

    skriv(mappe.sti() / "fil", 1);
    // One path runs through a regular file, the other is relative. Each refusal must name the path
    // and leave the earlier choice in force.
    for (const std::string& galt : {(mappe.sti() / "fil" / "under").string(), std::string("relativ/mappe")}) {
        const Json svar = feil("databaseKopier.settBackupMappe", {{"sti", galt}});
        EXPECT_NE(svar["feil"].get<std::string>().find(galt), std::string::npos) << svar.dump();
        EXPECT_EQ(ok("databaseKopier.backupMappe"), valgt.string());
    }

    // Null and blank both mean back to the default, and the key is removed rather than stored
    // blank. The folder is chosen anew each round so that there is something to clear.
    for (const Json& tilbake : {Json(nullptr), Json("   ")}) {
        ok("databaseKopier.settBackupMappe", {{"sti", valgt.string()}});
        ok("databaseKopier.settBackupMappe", {{"sti", tilbake}});
        EXPECT_EQ(lager().hent(kBackupMappeNokkel), std::nullopt);
        EXPECT_EQ(ok("databaseKopier.backupMappe"), backup().string());
    }
}

TEST_F(DatabaseKopier, TheFolderMustBeOneTheOwnerPickedAndOnlyAListedCopyIsRestored) {
    const fs::path valgt = mappe.sti() / "valgt";
    const fs::path annen = mappe.sti() / "annen";
    // As the host's file scope answers: only what the owner picked in a dialog this run.
    kontekst.skrivetilgang().settSjekk([&](const fs::path& p) { return p == valgt; });
    const Json svar = feil("databaseKopier.settBackupMappe", {{"sti", annen.string()}});
    EXPECT_EQ(svar["kode"], "ikke_tillatt");
    EXPECT_FALSE(fs::exists(annen)) << "nothing is made where the owner did not point";
    EXPECT_EQ(lager().hent(kBackupMappeNokkel), std::nullopt);
    ok("databaseKopier.settBackupMappe", {{"sti", valgt.string()}});
    EXPECT_EQ(ok("databaseKopier.backupMappe"), valgt.string());
    ok("databaseKopier.settBackupMappe", {{"sti", valgt.string()}});  // the current one again

    // The check and the restore read only an archive the owner picked.
    for (const char* kommando : {"backupZip.sjekkBackup", "backupZip.gjenopprettFraBackup"})
        EXPECT_EQ(feil(kommando, {{"sti", (annen / "b.zip").string()}, {"bekreftelse", "OVERSKRIV"}})["kode"],
                  "ikke_tillatt")
            << kommando;
    // Takes the picked-folder rule away again, so the refusals below come from where the copy lies
    // and what it is called.
    kontekst.skrivetilgang().settSjekk({});

    // A copy is restored only from the backup folder, under a copy's name.
    fs::create_directories(annen);
    const fs::path kopi = lagDatabaseKopi(kontekst);
    fs::copy_file(kopi, annen / kopi.filename());
    fs::copy_file(kopi, valgt / "bøker.db");
    // Both files are good copies. The first has a copy's name in the wrong folder, the second lies
    // in the right folder under another name.
    for (const fs::path& p : {annen / kopi.filename(), valgt / "bøker.db"})
        EXPECT_EQ(feil("databaseKopier.gjenopprettDatabaseKopi", {{"sti", p.string()}})["kode"], "ikke_tillatt") << p;
}

TEST_F(DatabaseKopier, RestoringTakesASafetyCopyAndPutsTheCopyInPlaceOfTheLiveFile) {
    kontekst.database().leie();  // the live file exists
    const auto foer = antallKontoer(live());
    const std::string kopiSti = ok("databaseKopier.lagDatabaseKopi");
    {
        // The inner scope gives the lease back before the restore puts another file in place. The
        // row is written after the copy and kept in the log, so only the safety copy can hold it.
        auto db = kontekst.database().leie();
        db->hent("PRAGMA wal_autocheckpoint = 0");
        db->kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (9999, 'Etter kopien', 9)");
    }

    kontekst.klokke().settFast(tid("2026-03-10T12:05:00.000Z"));
    const Json svar = ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopiSti}});
    const fs::path sikkerhet = backup() / "brakvo-FOR-RESTORE-2026-03-10-12-05-00.db";
    EXPECT_EQ(svar, Json({{"sikkerhetskopiSti", sikkerhet.string()}, {"databaseSti", live().string()}}));
    EXPECT_EQ(antallKontoer(sikkerhet), foer + 1);  // the change that was only in the log
    // Counted through the context's own database this time, which shows that it reads the restored
    // file and not the one it had open before.
    EXPECT_EQ((*kontekst.database().leie()).hentEn("SELECT COUNT(*) AS n FROM konto")->heltall("n"), foer);
    EXPECT_TRUE(fs::exists(kopiSti));

    // The safety copy is a copy like any other: restoring it brings the change back, also within
    // the same second, when the next safety copy must not take its name.
    const Json igjen = ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", sikkerhet.string()}});
    // The clock has not moved, so the plain name is the very file being restored. The "-2" keeps
    // the safety copy from overwriting its source.
    EXPECT_EQ(igjen["sikkerhetskopiSti"], (backup() / "brakvo-FOR-RESTORE-2026-03-10-12-05-00-2.db").string());
    EXPECT_EQ((*kontekst.database().leie()).hentEn("SELECT COUNT(*) AS n FROM konto")->heltall("n"), foer + 1);
}

TEST_F(DatabaseKopier, RestoringWithoutALiveFileWritesNoSafetyCopy) {
    const std::string kopiSti = ok("databaseKopier.lagDatabaseKopi");
    // The log files go along with the database, so nothing of the old books is left for a safety
    // copy to hold. Removing a file that is not there is no error.
    for (const char* endelse : {"", "-wal", "-shm"}) fs::remove(live().string() + endelse);

    const Json svar = ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopiSti}});
    EXPECT_EQ(svar["databaseSti"], live().string());
    // The answer still gives the path the safety copy would have had, so a caller must not take
    // the path as proof that the file exists.
    EXPECT_EQ(svar["sikkerhetskopiSti"], (backup() / "brakvo-FOR-RESTORE-2026-03-10-12-00-00.db").string());
    EXPECT_FALSE(fs::exists(svar["sikkerhetskopiSti"].get<std::string>()));
    EXPECT_EQ(antallKontoer(live()), antallKontoer(kopiSti));
}

TEST_F(DatabaseKopier, DamagedBooksAreReplacedByTheCopyAndKeptAsFoundInTheSafetyCopy) {
    const std::string kopiSti = ok("databaseKopier.lagDatabaseKopi");
    // Begins with plain text where SQLite expects its own header, so the file cannot be opened as
    // a database.
    const std::string skadet = "dette er ingen database" + std::string(5000, '#');
    std::ofstream(live(), std::ios::binary | std::ios::trunc) << skadet;
    for (const char* endelse : {"-wal", "-shm"}) fs::remove(live().string() + endelse);

    // The next run of the program: its books cannot be opened, and the copy takes their place.
    app::Kontekst neste{testOppsett(mappe.sti(), mappe.sti(), grunn::klokke::lesIso("2026-03-10T12:05:00.000Z"))};
    const auto svar = kjor(neste, "databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopiSti}});
    ASSERT_TRUE(svar.ok) << svar.verdi.dump();
    const fs::path sikkerhet = backup() / "brakvo-FOR-RESTORE-2026-03-10-12-05-00.db";
    EXPECT_EQ(svar.verdi["sikkerhetskopiSti"], sikkerhet.string());
    // Equal byte for byte. A file SQLite cannot read can only be saved as it stands, and the owner
    // loses nothing by the restore.
    EXPECT_EQ(lesFil(sikkerhet), skadet);
    EXPECT_EQ(antallKontoer(live()), antallKontoer(kopiSti));
}

TEST_F(DatabaseKopier, ARestoreFromAMissingOrDamagedFileLeavesTheBooksAlone) {
    // The extra row sets these books apart from a fresh database, so the last count would also
    // reveal books that had been made anew.
    kontekst.database().leie()->kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (9999, 'Skal bli', 9)");
    const auto foer = antallKontoer(live());
    // Lies in the backup folder under a copy's name, so the refusal is about the missing file and
    // not about its place.
    const fs::path borte = backup() / "brakvo-2026-01-01-00-00-00.db";
    EXPECT_EQ(feil("databaseKopier.gjenopprettDatabaseKopi", {{"sti", borte.string()}})["feil"],
              "Backup-fil finnes ikke: " + borte.string());

    fs::create_directories(backup());
    const fs::path skadet = backup() / "brakvo-2026-02-01-00-00-00.db";
    skriv(skadet, 5000);
    const Json svar = feil("databaseKopier.gjenopprettDatabaseKopi", {{"sti", skadet.string()}});
    // rfind with position 0 matches only at the very start, so this asks whether the message
    // begins with that text.
    EXPECT_EQ(svar["feil"].get<std::string>().rfind("Kunne ikke lese backup-fila " + skadet.string(), 0), 0u) << svar;
    EXPECT_EQ((*kontekst.database().leie()).hentEn("SELECT COUNT(*) AS n FROM konto")->heltall("n"), foer);
}

TEST_F(DatabaseKopier, ACopyTakenBeforeTheChecksumRepairIsRepairedAsTheLiveFileIsAndRestored) {
    const std::string historikk = std::string("\"") + db::kMigrasjonsTabell + "\"";
    // Reads the stored checksum of migration 18 from a given file, over a connection that closes
    // again at once.
    const auto checksum18 = [&](const fs::path& fil) {
        return std::get<db::Blob>(db::Tilkobling::aapneEksisterende(fil)
                                      ->hentEn("SELECT checksum FROM " + historikk + " WHERE version = 18")
                                      ->verdi("checksum"));
    };
    kontekst.database().leie()->kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (9999, 'I kopien', 9)");
    const fs::path kopi = lagDatabaseKopi(kontekst);
    // The checksum an earlier text of migration 18 left, which the start-up repairs in the live file.
    db::Tilkobling::aapneEksisterende(kopi)->kjor("UPDATE " + historikk + " SET checksum = $1 WHERE version = 18",
                                                  {db::migrasjonsChecksum("en eldre tekst")});
    // Taken after the old checksum was written, as the state the restore must leave untouched.
    const std::string kopiensBytes = lesFil(kopi);
    // The row now exists only in the copy, so finding it afterwards proves that the copy was put
    // in place.
    kontekst.database().leie()->kjor("DELETE FROM konto WHERE nummer = 9999");

    ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", kopi.string()}});
    EXPECT_TRUE(db()->hentEn("SELECT 1 FROM konto WHERE nummer = 9999"));
    // The live file ends up with the checksum of the present migration text, while the copy keeps
    // the old one.
    EXPECT_EQ(checksum18(live()), db::migrasjonsChecksum(db::migrasjon(18).sql));
    EXPECT_EQ(lesFil(kopi), kopiensBytes) << "the owner's copy is only read";
}

TEST_F(DatabaseKopier, AFolderGivenWithATrailingSeparatorIsTheSameFolderEverywhere) {
    const fs::path valgt = mappe.sti() / "sky";
    ok("databaseKopier.settBackupMappe", {{"sti", valgt.string() + "/"}});
    const fs::path kopi = lagDatabaseKopi(kontekst);
    EXPECT_EQ(kopi, valgt / "brakvo-2026-03-10-12-00-00.db");
    const Json liste = ok("databaseKopier.listDatabaseKopier");
    // Stops here if the listing is empty, since liste[0] is read below.
    ASSERT_EQ(liste.size(), 1u);

    // The listed copy is one of the folder's, and the folder is the current one in either spelling.
    kontekst.klokke().settFast(tid("2026-03-10T12:05:00.000Z"));
    const Json svar = ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", liste[0]["sti"]}});
    EXPECT_EQ(svar["sikkerhetskopiSti"], (valgt / "brakvo-FOR-RESTORE-2026-03-10-12-05-00.db").string());
    // The same file spelled with a "." in the middle. The folder must be compared as a place and
    // not as text, or this would be refused.
    ok("databaseKopier.gjenopprettDatabaseKopi", {{"sti", (valgt / "." / kopi.filename()).string()}});
    // A check that refuses everything, so a folder can get through below only by being recognised
    // as the current one.
    kontekst.skrivetilgang().settSjekk([](const fs::path&) { return false; });
    for (const std::string& samme : {valgt.string(), valgt.string() + "//", (valgt / "." / "").string()})
        ok("databaseKopier.settBackupMappe", {{"sti", samme}});
    // Another folder is still refused, which shows that the check was in force for the spellings
    // accepted above.
    EXPECT_EQ(feil("databaseKopier.settBackupMappe", {{"sti", (mappe.sti() / "annen").string()}})["kode"],
              "ikke_tillatt");
    kontekst.skrivetilgang().settSjekk({});
}

// The context is built without a home folder, so there is no default to fall back on. Choosing a
// folder makes the commands work, and clearing the choice brings the failure back.
TEST(DatabaseKopierUtenHjem, APickedFolderIsTheWayOutAndEveryOtherCommandSaysWhy) {
    TempMappe m;
    app::Kontekst k(testOppsett(m.sti(), std::nullopt, tid("2026-03-10T12:00:00.000Z")));
    const auto svar = [&](const char* navn, const commands::Json& args = commands::Json::object()) {
        return kjor(k, navn, args);
    };
    for (const char* navn : {"databaseKopier.standardBackupMappe", "databaseKopier.backupMappe",
                             "databaseKopier.lagDatabaseKopi", "databaseKopier.listDatabaseKopier"}) {
        const auto s = svar(navn);
        EXPECT_FALSE(s.ok) << navn;
        EXPECT_EQ(s.verdi.value("feil", ""), "Fant ikke hjemmemappa (HOME er ikke satt)") << navn;
    }
    {
        FangetLogg logg;
        // The start-up copy differs from the commands above: without a folder it answers null
        // instead of failing with a message.
        EXPECT_EQ(svar("databaseKopier.autoBackup").verdi, nullptr);
    }

    const fs::path valgt = m.sti() / "valgt";
    k.skrivetilgang().settSjekk([&](const fs::path& p) { return p == valgt; });
    EXPECT_EQ(svar("databaseKopier.settBackupMappe", {{"sti", (m.sti() / "annen").string()}}).verdi["kode"],
              "ikke_tillatt");
    EXPECT_TRUE(svar("databaseKopier.settBackupMappe", {{"sti", valgt.string()}}).ok);
    EXPECT_EQ(svar("databaseKopier.backupMappe").verdi, valgt.string());
    const auto kopi = svar("databaseKopier.lagDatabaseKopi");
    EXPECT_EQ(kopi.verdi, (valgt / "brakvo-2026-03-10-12-00-00.db").string());
    // Clearing the choice needs no picked folder, so it goes through although the check allows
    // only valgt.
    EXPECT_TRUE(svar("databaseKopier.settBackupMappe", {{"sti", nullptr}}).ok);
    EXPECT_FALSE(svar("databaseKopier.backupMappe").ok);
}

TEST_F(DatabaseKopier, TheStartUpSequenceMakesTheCopyInTheBackground) {
    FangetLogg logg;
    ok("oppstart.kjor");
    // The command returns without waiting for the copy, so its state is polled. The limit of 500
    // rounds of 10 ms, about 5 seconds, lets a stuck job fail the test instead of hanging it.
    for (int i = 0; i < 500 && !ok("oppstart.bakgrunn")["ferdig"].get<bool>(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const fs::path kopi = backup() / "brakvo-2026-03-10-12-00-00.db";
    EXPECT_TRUE(fs::exists(kopi));
    EXPECT_NE(logg.tekst().find("[Brakvo] Backup laget: " + kopi.string() + "\n"), std::string::npos);
}

}  // namespace
}  // namespace brakvo::test
