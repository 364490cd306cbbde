// What a killed run leaves is removed at the next start; the data folder, the books and their
// copies are the owner's alone; one program per data folder; temporary names never collide.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "app/DatabaseKopier.h"
#include "app/Opprydding.h"
#include "app/backup/BackupArkiv.h"
#include "grunn/DataMappe.h"
#include "grunn/Datamappetilgang.h"
#include "grunn/Tempfil.h"
#include "support/KommandoTest.h"

namespace brakvo::test {
namespace {

namespace fs = std::filesystem;
using namespace brakvo::app;

unsigned modus(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 0777;
}

void lag(const fs::path& p) { std::ofstream(p) << "rest"; }

// A process id no process has: a child that has ended and been waited for.
pid_t dodPid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

class Opprydding : public KommandoTest {
protected:
    fs::path data() const { return kontekst.dataMappe().sti(); }
    fs::path kopier() const { return mappe.sti() / "Documents" / "Brakvo-backups"; }
};

TEST_F(Opprydding, WhatAKilledRunLeftIsRemovedAtTheNextStartAndNothingElse) {
    (void)db();
    fs::create_directories(kopier());
    const fs::path sky = mappe.sti() / "sky";
    fs::create_directories(sky);
    const std::string dod = std::to_string(dodPid());
    const std::string levende = std::to_string(::getpid());
    const std::vector<fs::path> rester = {
        data() / "brakvo.db.restore-tmp",
        data() / "brakvo.db.restore-tmp-Ab12Cd",
        data() / "brakvo.db.restore-tmp-Ab12Cd-wal",
        data() / "brakvo.db.gjenoppretting-tmp",
        kopier() / "brakvo-2026-03-10-12-00-00.db.tmp",
        kopier() / (".brakvo-2026-03-10-12-00-00.db.brakvo-" + dod + "-0.tmp"),
        kopier() / (".brakvo-2026-03-10-12-00-00.db.brakvo-" + dod + "-0.tmp-journal"),
        sky / (".brakvo-backup-2026-03-10.zip.brakvo-" + dod + "-3.tmp"),
        sky / (".brakvo-backup-2026-03-10.zip.brakvo-" + dod + "-3.tmp.x7Yz9Q"),
        // No process has these numbers (0 and -1 are what a signal sends to a group, or to all).
        sky / ".brakvo-backup-2026-03-10.zip.brakvo-0-4.tmp",
        sky / ".brakvo-backup-2026-03-10.zip.brakvo--1-5.tmp",
    };
    const std::vector<fs::path> beholdes = {
        data() / "brakvo.db",
        kopier() / "brakvo-2026-03-10-12-00-00.db",
        kopier() / (".brakvo-2026-03-10-12-00-00.db.brakvo-" + levende + "-0.tmp"),  // a copy being written now
        sky / "brakvo-backup-2026-03-10.zip",
        sky / ".skjult.brakvo-notat",
    };
    for (const auto& p : rester) lag(p);
    for (const auto& p : beholdes)
        if (!fs::exists(p)) lag(p);
    {
        // A backup was being written into `sky` when the run was killed.
        BackupUnderveis underveis(kontekst, sky / "brakvo-backup-2026-03-10.zip");
        EXPECT_EQ(kontekst.lager().hent(kBackupUnderveisNokkel), sky.string());
        kontekst.lager().sett(kBackupUnderveisNokkel, sky.string());
        ryddEtterAvbrutt(kontekst);
    }
    for (const auto& p : rester) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : beholdes) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_EQ(kontekst.lager().hent(kBackupUnderveisNokkel), std::nullopt);
}

TEST_F(Opprydding, TheDataFolderTheBooksTheirCopiesAndArchivesAreTheOwnersAlone) {
    const fs::path d = mappe.sti() / "ny" / "no.tarnelo.brakvo";
    fs::create_directories(d);
    ::chmod(d.c_str(), 0755);
    lag(d / "brakvo.db");
    ::chmod((d / "brakvo.db").c_str(), 0644);
    fs::create_symlink("/etc/passwd", d / "lenke");
    grunn::gjorPrivat(d);
    EXPECT_EQ(modus(d), 0700u);
    EXPECT_EQ(modus(d / "brakvo.db"), 0600u);
    EXPECT_EQ(modus("/etc/passwd") & 0044, 0044u) << "a link is not followed";
    grunn::gjorPrivat(mappe.sti() / "helt" / "ny");
    EXPECT_EQ(modus(mappe.sti() / "helt" / "ny"), 0700u);

    (void)db();
    EXPECT_EQ(modus(kontekst.dataMappe().databaseSti()), 0600u);
    EXPECT_EQ(modus(lagDatabaseKopi(kontekst)), 0600u);
    // The archive's files are the owner's alone while it is being written too, whatever the umask
    // (the last entries are made while the archive is written, so their step sees its files).
    const fs::path arkivmappe = mappe.sti() / "arkiv";
    fs::create_directories(arkivmappe);
    const fs::path arkiv = arkivmappe / "a.zip";
    std::map<std::string, unsigned> underveis;
    const auto gammelMaske = ::umask(0);
    backup::lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv, [&](const std::string& etikett, double) {
        if (etikett != "Pakker ZIP") return;
        for (const auto& e : fs::directory_iterator(arkivmappe)) underveis[e.path().filename().string()] = modus(e);
    });
    ::umask(gammelMaske);
    EXPECT_GE(underveis.size(), 1u);
    for (const auto& [navn, m] : underveis) EXPECT_EQ(m, 0600u) << navn;
    EXPECT_EQ(modus(arkiv), 0600u);
}

TEST_F(Opprydding, TwoCopiesInTheSameSecondNeverShareATemporaryFile) {
    std::vector<std::thread> t;
    std::atomic<int> feilet{0};
    for (int i = 0; i < 3; ++i)
        t.emplace_back([&] {
            try {
                lagDatabaseKopi(kontekst);
            } catch (const std::exception&) {
                ++feilet;
            }
        });
    for (auto& x : t) x.join();
    EXPECT_EQ(feilet, 0);
    std::vector<std::string> navn;
    for (const auto& e : fs::directory_iterator(kopier())) navn.push_back(e.path().filename().string());
    EXPECT_EQ(navn, std::vector<std::string>{"brakvo-2026-03-10-12-00-00.db"}) << "no temporary file or log left";
}

TEST(Enelaas, ASecondProgramOnTheSameDataFolderIsToldTheFirstRuns) {
    TempMappe m;
    grunn::Enelaas forste(m.sti());
    EXPECT_TRUE(forste.tatt());
    // flock belongs to the open file, so a second open in this process meets the lock as another
    // program would.
    EXPECT_FALSE(grunn::Enelaas(m.sti()).tatt());
    TempMappe annen;
    EXPECT_TRUE(grunn::Enelaas(annen.sti()).tatt());
}

// A folder as a run makes its private one, under the system's temporary folder.
fs::path lagTempmappe(const fs::path& rot, const std::string& eier) {
    std::string mal = (rot / "brakvo-XXXXXX").string();
    if (!::mkdtemp(mal.data())) ADD_FAILURE() << "mkdtemp";
    std::ofstream(fs::path(mal) / "eier.pid") << eier;
    return mal;
}

TEST(Tempmapper, ThisRunsPrivateFolderGoesAtExitAndThoseOfEndedRunsAtTheNextStart) {
    const fs::path egen = grunn::tempfil::privatMappe();
    grunn::tempfil::skrivNy(egen, "kvittering.pdf", "%PDF");
    const fs::path rot = egen.parent_path();
    std::vector<fs::path> foreldede;
    for (const std::string& eier : {std::to_string(dodPid()), std::string("0"), std::string("-1")})
        foreldede.push_back(lagTempmappe(rot, eier));
    std::ofstream(foreldede.front() / "faktura.pdf") << "%PDF";
    const fs::path iBruk = lagTempmappe(rot, std::to_string(::getppid()));

    grunn::tempfil::ryddForeldede();
    for (const auto& f : foreldede) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(iBruk)) << "its owner still runs";
    EXPECT_TRUE(fs::exists(egen));
    fs::remove_all(iBruk);

    grunn::tempfil::fjernPrivatMappe();
    EXPECT_FALSE(fs::exists(egen));
}

}  // namespace
}  // namespace brakvo::test
