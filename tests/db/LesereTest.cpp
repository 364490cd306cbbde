// Readers of one state of the file split a pass over a table between them: every row is passed
// once, on the readers' own threads, all parts see the books as they stood when the readers
// began, a failing part reaches the caller, and where no second reader can share the state the
// connection reads alone. The readers close before the connection, so it leaves no log behind.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "db/Lesere.h"
#include "db/Radpassering.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::TempMappe;

namespace {

std::unique_ptr<Tilkobling> filMedRader(const std::filesystem::path& fil) {
    auto db = Tilkobling::aapne(fil);
    db->hent("PRAGMA journal_mode = WAL");
    db->kjorSkript(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)"
        " INSERT INTO t SELECT i, 'gammel' FROM n;"
        "DELETE FROM t WHERE id % 7 = 0;");
    return db;
}

struct Passert {
    std::mutex laas;
    std::multiset<std::int64_t> ider;
    std::set<std::size_t> deler;
    std::set<std::thread::id> traader;
    std::set<std::string> verdier;
};

// The table's rows split by id over the readers, each part read on its reader's thread.
void passerDelt(Lesere& lesere, const char* kolonner,
                const std::function<void(std::size_t, const Verdivisning&)>& hver) {
    // The span read by a reader, so it is the span of the state they all see.
    const auto spenn = lesere.forste().hentEn("SELECT min(id) AS fra, max(id) AS til FROM t");
    lesere.hver([&](std::size_t del, Tilkobling& leser) {
        const auto d = delAvSpenn(spenn->heltall("fra"), spenn->heltall("til"), lesere.antall(), del);
        if (!d) return;
        passerRader(leser, kolonner, "FROM t WHERE id BETWEEN $1 AND $2", {d->first, d->second},
                    [&](const Verdivisning& rad) { hver(del, rad); });
    });
}

void pass(Lesere& lesere, Passert& p, const std::function<void(std::size_t)>& underveis = {}) {
    passerDelt(lesere, "id, v", [&](std::size_t del, const Verdivisning& rad) {
        if (underveis) underveis(del);
        std::lock_guard lk(p.laas);
        p.ider.insert(rad.heltall(0));
        p.deler.insert(del);
        p.traader.insert(std::this_thread::get_id());
        p.verdier.insert(std::string(std::get<std::string_view>(rad.verdi(1))));
    });
}

}  // namespace

TEST(Lesere, EveryRowIsPassedOnceSplitOverTheReadersThreads) {
    TempMappe mappe;
    auto db = filMedRader(mappe.sti() / "b.db");
    Lesere lesere(*db, 4);
    ASSERT_EQ(lesere.antall(), 4u);
    Passert p;
    pass(lesere, p);
    std::multiset<std::int64_t> alle;
    for (std::int64_t i = 1; i <= 1000; ++i)
        if (i % 7 != 0) alle.insert(i);
    EXPECT_EQ(p.ider, alle);
    EXPECT_EQ(p.deler, (std::set<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(p.traader.size(), 4u);
}

TEST(Lesere, EveryPartSeesTheBooksAsTheyStoodWhenTheReadersBegan) {
    TempMappe mappe;
    auto db = filMedRader(mappe.sti() / "b.db");
    {
        Lesere lesere(*db, 3);
        ASSERT_EQ(lesere.antall(), 3u);
        std::once_flag skrevet;
        Passert p;
        // A writer commits while the parts read: a change to every row and a row past the end.
        pass(lesere, p, [&](std::size_t) {
            std::call_once(skrevet, [&] {
                db->kjor("UPDATE t SET v = 'ny'");
                db->kjor("INSERT INTO t VALUES (5000, 'ny')");
            });
        });
        EXPECT_EQ(p.verdier, (std::set<std::string>{"gammel"}));
        EXPECT_EQ(p.ider.count(5000), 0u);
    }
    Lesere etterpaa(*db, 3);
    Passert p;
    pass(etterpaa, p);
    EXPECT_EQ(p.verdier, (std::set<std::string>{"ny"}));
    EXPECT_EQ(p.ider.count(5000), 1u);
}

TEST(Lesere, WhereNoSecondReaderSharesTheStateTheConnectionReadsAlone) {
    auto iMinnet = Tilkobling::iMinnet();
    iMinnet->kjorSkript("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t VALUES (1, 'a');");
    {
        Lesere lesere(*iMinnet, 4);
        EXPECT_EQ(lesere.antall(), 1u);
        EXPECT_EQ(&lesere.forste(), iMinnet.get());
    }

    // Inside a transaction its own uncommitted rows count, and only the connection sees them.
    TempMappe mappe;
    auto db = filMedRader(mappe.sti() / "b.db");
    Transaksjon tx(*db);
    db->kjor("INSERT INTO t VALUES (5000, 'uskrevet')");
    Lesere lesere(*db, 4);
    EXPECT_EQ(lesere.antall(), 1u);
    Passert p;
    pass(lesere, p);
    EXPECT_EQ(p.ider.count(5000), 1u);
    EXPECT_EQ(p.traader, (std::set<std::thread::id>{std::this_thread::get_id()}));
}

// In WAL mode a read never waits for a writer: while another connection holds the file's write
// lock the readers start without it (no wait on the lock at all: the busy handler is never asked)
// and read the committed books on the one connection, which keeps its own wait for its writes.
TEST(Lesere, AnotherWritersLockIsNeverWaitedFor) {
    TempMappe mappe;
    auto db = filMedRader(mappe.sti() / "b.db");
    auto skriver = Tilkobling::aapne(mappe.sti() / "b.db");
    skriver->kjorSkript("BEGIN IMMEDIATE; UPDATE t SET v = 'uskrevet';");
    int ventet = 0;
    sqlite3_busy_handler(
        db->raa(),
        [](void* n, int) {
            ++*static_cast<int*>(n);
            return 0;
        },
        &ventet);
    {
        Lesere lesere(*db, 4);
        EXPECT_EQ(lesere.antall(), 1u);
        Passert p;
        pass(lesere, p);
        EXPECT_EQ(p.verdier, (std::set<std::string>{"gammel"}));
        EXPECT_EQ(p.ider.size(), 858u);
    }
    EXPECT_EQ(ventet, 0);
    // The connection's own wait is back for its next write.
    sqlite3_busy_timeout(db->raa(), 5000);
    { Lesere igjen(*db, 4); }
    EXPECT_EQ(db->hentEn("PRAGMA busy_timeout")->heltall("timeout"), 5000);
    skriver->kjorSkript("ROLLBACK");
}

TEST(Lesere, AFailingPartReachesTheCallerAndLeavesNoLockOrReadBehind) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "b.db";
    auto db = filMedRader(fil);
    {
        Lesere lesere(*db, 4);
        EXPECT_THROW(passerDelt(lesere, "id",
                                [](std::size_t del, const Verdivisning&) {
                                    if (del == 2) throw std::runtime_error("stopp");
                                }),
                     std::runtime_error);
    }
    // The readers went back to the connection's keeping with their reads ended: the log can be
    // folded into the file in full, and writes go on.
    db->kjor("INSERT INTO t VALUES (5000, 'ny')");
    const auto sjekk = db->hentEn("PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(sjekk->heltall("busy"), 0);
    {
        Lesere igjen(*db, 4);
        Passert p;
        pass(igjen, p);
        EXPECT_EQ(p.ider.count(5000), 1u);
    }

    // Closing the connection closes its readers first, so it is the file's last and removes the log.
    db.reset();
    EXPECT_FALSE(std::filesystem::exists(fil.string() + "-wal"));
}

// The parts of a range follow one another from its first id to its last, none empty where the
// range has ids enough, also for the widest range of row ids.
TEST(Lesere, ARangeSplitsIntoPartsThatCoverItOnceInOrder) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMaks = std::numeric_limits<std::int64_t>::max();
    struct Tilfelle {
        std::int64_t fra, til;
        std::size_t deler;
    };
    for (const Tilfelle t : {Tilfelle{1, 1, 1}, Tilfelle{1, 347000, 4}, Tilfelle{-5, 5, 3}, Tilfelle{1, 2, 4},
                             Tilfelle{kMin, kMaks, 1}, Tilfelle{kMin, kMaks, 4}, Tilfelle{kMaks - 2, kMaks, 2}}) {
        SCOPED_TRACE(std::to_string(t.fra) + ".." + std::to_string(t.til) + " / " + std::to_string(t.deler));
        std::vector<std::pair<std::int64_t, std::int64_t>> deler;
        for (std::size_t del = 0; del < t.deler; ++del)
            if (const auto d = delAvSpenn(t.fra, t.til, t.deler, del)) deler.push_back(*d);
        ASSERT_FALSE(deler.empty());
        EXPECT_EQ(deler.front().first, t.fra);
        EXPECT_EQ(deler.back().second, t.til);
        for (std::size_t i = 0; i < deler.size(); ++i) {
            EXPECT_LE(deler[i].first, deler[i].second);
            if (i > 0) {
                EXPECT_EQ(deler[i].first - 1, deler[i - 1].second);
            }
        }
        const std::uint64_t bredde = static_cast<std::uint64_t>(t.til) - static_cast<std::uint64_t>(t.fra);
        EXPECT_EQ(deler.size(), bredde >= t.deler ? t.deler : bredde + 1);
    }
    EXPECT_FALSE(delAvSpenn(2, 1, 4, 0));
}
