// Backups, copies and restores while others write: a backup taken while two threads post is one
// state of the books (every voucher with all its lines), this process's writes are refused while
// a restore runs, and a second process writing the same file through a restore loses nothing it
// was told was written: each such write is in the restored books or in the safety copy.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "app/DatabaseKopier.h"
#include "app/Gjenopprettingsfil.h"
#include "app/backup/BackupArkiv.h"
#include "app/backup/BackupGjenoppretting.h"
#include "app/backup/BackupSjekk.h"
#include "db/Skrivesperre.h"
#include "support/KommandoTest.h"
#include "support/Salgsdata.h"

namespace brakvo::test {
namespace {

namespace fs = std::filesystem;
using namespace brakvo::app;
using namespace brakvo::backup;

constexpr int kLinjer = 3;

// One posted voucher of three lines in one transaction, balanced, as the voucher service writes one.
void postBilag(db::Tilkobling& db, std::int64_t nr) {
    db::Transaksjon t(db);
    const auto id =
        db.kjor(
              "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet) "
              "VALUES ($1, $2, 2026, '2026-03-01', 'Samtidig', 1, 'x')",
              {std::to_string(nr) + "-2026", nr})
            .lastInsertId;
    for (int i = 0; i < kLinjer; ++i) {
        const bool siste = i == kLinjer - 1;
        db.kjor(
            "INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit) VALUES ($1, (SELECT MIN(id) FROM konto), "
            "$2, $3)",
            {id, siste ? "0" : "10", siste ? std::to_string(10 * (kLinjer - 1)) : "0"});
    }
    t.commit();
}

// Vouchers whose line count is not three: none in a consistent state of the books.
std::int64_t halveBilag(db::Tilkobling& db) {
    return db
        .hentEn(
            "SELECT (SELECT COUNT(*) FROM bilag b WHERE (SELECT COUNT(*) FROM bilagslinje l "
            "WHERE l.bilag_id = b.id) <> 3) + (SELECT COUNT(*) FROM bilagslinje l WHERE NOT EXISTS "
            "(SELECT 1 FROM bilag b WHERE b.id = l.bilag_id)) AS n")
        ->heltall("n");
}

class BackupSamtidighet : public KommandoTest {
protected:
    void SetUp() override {
        auto db = kontekst.database().leie();
        db::Transaksjon t(*db);
        for (std::int64_t nr = 1; nr <= 2000; ++nr) postBilag(*db, nr);
        t.commit();
    }
    // Two threads post until `ferdig`; the number of vouchers they posted.
    std::int64_t medSkrivere(const std::function<void()>& arbeid) {
        std::atomic<bool> ferdig{false};
        std::atomic<std::int64_t> neste{100000}, postet{0};
        std::vector<std::thread> skrivere;
        for (int i = 0; i < 2; ++i)
            skrivere.emplace_back([&] {
                while (!ferdig) {
                    postBilag(*kontekst.database().leie(), neste++);
                    ++postet;
                }
            });
        // The writers are under way before the work starts.
        while (postet < 10) std::this_thread::yield();
        arbeid();
        ferdig = true;
        for (auto& t : skrivere) t.join();
        return postet;
    }
};

TEST_F(BackupSamtidighet, AFullBackupTakenWhileTwoThreadsPostRestoresEveryVoucherWithAllItsLines) {
    const fs::path arkiv = mappe.sti() / "under-skriving.zip";
    const auto postet = medSkrivere([&] { lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv); });
    EXPECT_GT(postet, 10);

    TempMappe annen;
    Kontekst ny(testOppsett(annen.sti(), annen.sti(), kontekst.klokke().naa()));
    const auto lest = lesBackupZip(arkiv);
    ASSERT_TRUE(sjekkBackup(lest, hentSkjemaInfo(*ny.database().leie())).ok);
    gjenopprettFraBackup(ny, lest);
    auto db = ny.database().leie();
    EXPECT_GE(antallRader(*db, "bilag"), 2000);
    EXPECT_EQ(halveBilag(*db), 0);
    EXPECT_EQ(antallRader(*db, "bilag"), lest.metadata["antallBilag"].get<std::int64_t>());
}

TEST_F(BackupSamtidighet, ADatabaseCopyTakenWhileTwoThreadsPostHoldsEveryVoucherWithAllItsLines) {
    fs::path kopi;
    medSkrivere([&] { kopi = lagDatabaseKopi(kontekst); });
    auto db = db::Tilkobling::aapneEksisterende(kopi);
    EXPECT_GE(antallRader(*db, "bilag"), 2010);
    EXPECT_EQ(halveBilag(*db), 0);
}

TEST_F(BackupSamtidighet, ThisProcesssWritesAreRefusedWhileARestoreRunsAndReadsGoOn) {
    db::medSkrivesperre(kontekst.database(), kGjenopprettingPaagaar, [&] {
        auto db = kontekst.database().leie();
        EXPECT_EQ(antallRader(*db, "bilag"), 2000);
        for (const char* sql : {"INSERT INTO kunde (nummer, navn, opprettet) VALUES (1, 'a', 'x')",
                                "UPDATE konto SET navn = 'b'", "DELETE FROM bilagslinje", "BEGIN IMMEDIATE"}) {
            try {
                db->kjor(sql);
                ADD_FAILURE() << sql << " was let through";
            } catch (const db::SkrivingSperret& e) {
                EXPECT_STREQ(e.what(), "Gjenoppretting pågår. Vent til den er ferdig, og prøv igjen.") << sql;
                EXPECT_EQ(e.feilkode(), "gjenoppretting_paagaar") << sql;
            }
        }
        EXPECT_THROW(postBilag(*db, 5000), db::SqlFeil);
        // A command refused meanwhile tells the page why, with a code it can act on.
        EXPECT_EQ(feil("kundeDb.opprett", {{"kunde", {{"navn", "Ny kunde"}}}}),
                  (Json{{"feil", "Gjenoppretting pågår. Vent til den er ferdig, og prøv igjen."},
                        {"kode", "gjenoppretting_paagaar"}}));
    });
    postBilag(*db(), 5000);
    EXPECT_EQ(antallRader(*db(), "bilag"), 2001);
}

// The other program: SQLite's own shell in a process of its own on the same file, as the
// assistant's connector is. It is fed one customer per statement, each followed by a select that
// prints "+<nummer>" only when the row is there (so a printed number is a write the other program
// was told was done); a refused write prints SQLite's message on its error output.
class AnnenProsess {
public:
    explicit AnnenProsess(const fs::path& fil) {
        int inn[2], ut[2], feil[2];
        if (::pipe(inn) != 0 || ::pipe(ut) != 0 || ::pipe(feil) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(inn[0], 0);
            ::dup2(ut[1], 1);
            ::dup2(feil[1], 2);
            for (int fd : {inn[0], inn[1], ut[0], ut[1], feil[0], feil[1]}) ::close(fd);
            ::execlp("sqlite3", "sqlite3", "-batch", fil.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(inn[0]);
        ::close(ut[1]);
        ::close(feil[1]);
        mater_ = std::thread([this, fd = inn[1]] {
            std::string linje = ".timeout 5000\n";
            for (;;) {
                if (::write(fd, linje.data(), linje.size()) < 0 || stopp_) break;
                const std::int64_t nr = neste_++;
                linje =
                    "INSERT INTO kunde (nummer, navn, opprettet) VALUES (" + std::to_string(nr) +
                    ", 'Fra den andre', 'x');\nSELECT '+' || nummer FROM kunde WHERE nummer = " + std::to_string(nr) +
                    ";\n";
            }
            ::close(fd);
        });
        lesere_.emplace_back([this, fd = ut[0]] { les(fd, true); });
        lesere_.emplace_back([this, fd = feil[0]] { les(fd, false); });
    }
    ~AnnenProsess() { stopp(); }

    // The number the next statement will carry: whatever is sent from now on runs after now.
    std::int64_t neste() const { return neste_; }
    // Waits until a write numbered at least `nr` is acknowledged; false when the shell ended first.
    bool ventPaa(std::int64_t nr) {
        for (;;) {
            {
                std::lock_guard l(laas_);
                if (!kvittert_.empty() && kvittert_.back() >= nr) return true;
            }
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                ferdig_ = true;
                return false;
            }
            std::this_thread::yield();
        }
    }
    void stopp() {
        if (stoppet_) return;
        stoppet_ = true;
        stopp_ = true;
        mater_.join();
        if (!ferdig_) ::waitpid(pid_, nullptr, 0);
        for (auto& t : lesere_) t.join();
    }
    std::vector<std::int64_t> kvittert() {
        std::lock_guard l(laas_);
        return kvittert_;
    }
    std::vector<std::string> avvist() {
        std::lock_guard l(laas_);
        return avvist_;
    }

private:
    void les(int fd, bool svar) {
        FILE* f = ::fdopen(fd, "r");
        char linje[512];
        while (std::fgets(linje, sizeof linje, f)) {
            std::lock_guard l(laas_);
            if (svar && linje[0] == '+')
                kvittert_.push_back(std::stoll(linje + 1));
            else if (!svar)
                avvist_.push_back(linje);
        }
        std::fclose(f);
    }

    pid_t pid_ = -1;
    std::atomic<bool> stopp_{false};
    bool stoppet_ = false, ferdig_ = false;
    std::atomic<std::int64_t> neste_{500000};
    std::thread mater_;
    std::vector<std::thread> lesere_;
    std::mutex laas_;
    std::vector<std::int64_t> kvittert_;
    std::vector<std::string> avvist_;
};

std::set<std::int64_t> kundenumre(const fs::path& fil) {
    std::set<std::int64_t> ut;
    for (const auto& r : db::Tilkobling::aapneEksisterende(fil)->hent("SELECT nummer FROM kunde"))
        ut.insert(r.heltall("nummer"));
    return ut;
}

// Every write the other program was told was done is in the books now or, made before the
// restore took the file, in the safety copy; and what it writes after the restore lands in the
// restored books, not in a file that is gone.
void ingenTapt(AnnenProsess& annen, const fs::path& live, const fs::path& sikkerhetskopi, std::int64_t etter) {
    ASSERT_TRUE(annen.ventPaa(etter + 20)) << "the other program stopped";
    annen.stopp();
    const auto iLive = kundenumre(live);
    const auto iKopi = kundenumre(sikkerhetskopi);
    const auto kvittert = annen.kvittert();
    for (auto nr : kvittert) {
        EXPECT_TRUE(iLive.count(nr) || iKopi.count(nr)) << nr << " was acknowledged and is lost";
        if (nr >= etter) {
            EXPECT_TRUE(iLive.count(nr)) << nr << " was written after the restore, not into the books";
        }
    }
    // A write refused while the file was held is allowed: it says so, and nothing of it is kept.
    for (const auto& a : annen.avvist()) EXPECT_NE(a.find("locked"), std::string::npos) << a;
}

TEST_F(BackupSamtidighet, AnotherProcessWritingThroughAZipRestoreLosesNoAcknowledgedWrite) {
    const fs::path arkiv = mappe.sti() / "b.zip";
    lagFullBackup(*db(), kontekst.klokke(), "3.7.0", arkiv);
    const auto lest = lesBackupZip(arkiv);
    const fs::path live = kontekst.dataMappe().databaseSti();

    AnnenProsess annen(live);
    ASSERT_TRUE(annen.ventPaa(500020));
    const auto res = gjenopprettFraBackup(kontekst, lest);
    ingenTapt(annen, live, res.sikkerhetskopiSti, annen.neste());
    EXPECT_EQ(halveBilag(*db()), 0);
}

TEST_F(BackupSamtidighet, AnotherProcessWritingThroughACopyRestoreLosesNoAcknowledgedWrite) {
    const fs::path kopi = lagDatabaseKopi(kontekst);
    const fs::path live = kontekst.dataMappe().databaseSti();

    AnnenProsess annen(live);
    ASSERT_TRUE(annen.ventPaa(500020));
    const auto res = gjenopprettDatabaseKopi(kontekst, kopi);
    ingenTapt(annen, live, res.sikkerhetskopiSti, annen.neste());
    EXPECT_EQ(antallRader(*db(), "bilag"), 2000);
}

}  // namespace
}  // namespace brakvo::test
