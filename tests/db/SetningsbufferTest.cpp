// The statements a connection keeps between calls: the same text run from inside its own rows,
// values of one call never reaching the next, no read left open by a kept statement (also when
// the caller's work throws), a schema changed by this connection or another, and the bound on
// how many are kept.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "db/Db.h"
#include "db/Setningsbuffer.h"
#include "db/Skrivesperre.h"
#include "support/TempDb.h"

using namespace brakvo;
using db::Tilkobling;

namespace {

// Statements of the connection being stepped, kept ones included.
int aktive(Tilkobling& db) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.raa(), nullptr); s; s = sqlite3_next_stmt(db.raa(), s))
        n += sqlite3_stmt_busy(s) ? 1 : 0;
    return n;
}

}  // namespace

TEST(Setningsbuffer, TheSameTextRunFromInsideItsOwnRowsLeavesTheOuterRowsWhole) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2), (3);");
    const char* sql = "SELECT x FROM t WHERE x >= $1 ORDER BY x";
    std::vector<std::int64_t> ytre;
    std::vector<std::size_t> indre;
    db->forHverRad(sql, {std::int64_t{1}}, [&](const db::Radvisning& r) {
        ytre.push_back(r.heltall(0));
        indre.push_back(db->hent(sql, {r.heltall(0)}).size());
    });
    EXPECT_EQ(ytre, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(indre, (std::vector<std::size_t>{3, 2, 1}));
}

TEST(Setningsbuffer, AValueOfOneCallNeverReachesTheNext) {
    auto db = Tilkobling::iMinnet();
    const char* sql = "SELECT $1 AS a, $2 AS b";
    EXPECT_EQ(db->hentEn(sql, {std::int64_t{1}, std::string("to")})->tekst("b"), "to");
    const auto r = db->hentEn(sql, {std::int64_t{1}});
    EXPECT_TRUE(r->erNull("b")) << "a placeholder without a value is NULL, not the last call's";
}

// Text and bytes are lent to SQLite without a copy: each call's values are gone right after it
// (long enough to live outside the string itself), yet what was written is theirs, a failed
// write keeps nothing of them, and the kept statement run again reads none of them.
TEST(Setningsbuffer, LentValuesAreWrittenWholeAndHeldByNoKeptStatement) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (id INTEGER PRIMARY KEY, tekst TEXT UNIQUE, data BLOB)");
    const char* sett = "INSERT INTO t (tekst, data) VALUES ($1, $2)";
    const auto lang = [](char c) { return std::string(200, c); };
    db->kjor(sett, {lang('a'), db::Blob(300, 7)});
    EXPECT_THROW(db->kjor(sett, {lang('a'), db::Blob(300, 8)}), db::SqlFeil);
    db->kjor(sett, {lang('b')});
    db->kjor(sett);
    const auto rader = db->hent("SELECT tekst, data FROM t ORDER BY id");
    ASSERT_EQ(rader.size(), 3U);
    EXPECT_EQ(rader[0].tekst("tekst"), lang('a'));
    EXPECT_EQ(std::get<db::Blob>(rader[0].verdi("data")), db::Blob(300, 7));
    EXPECT_EQ(rader[1].tekst("tekst"), lang('b'));
    EXPECT_TRUE(rader[1].erNull("data"));
    EXPECT_TRUE(rader[2].erNull("tekst"));
    EXPECT_TRUE(rader[2].erNull("data"));
    // A value read back through the statement that was given it is the caller's, copied out.
    std::string lest;
    db->forHverRad("SELECT $1", {lang('c')},
                   [&](const db::Radvisning& r) { lest = std::get<std::string_view>(r.verdi(0)); });
    EXPECT_EQ(lest, lang('c'));
    EXPECT_EQ(db->hentEn("SELECT $1 AS x", {lang('d')})->tekst("x"), lang('d'));
}

TEST(Setningsbuffer, AKeptStatementHoldsNoReadOpenAlsoWhenTheCallerThrows) {
    test::TempDb tdb;
    auto& db = tdb.db();
    db.kjorSkript("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2), (3);");
    struct Tilfelle {
        const char* navn;
        std::function<void()> kjor;
    } tilfeller[] = {
        {"hent", [&] { db.hent("SELECT x FROM t"); }},
        {"a statement that fails",
         [&] { EXPECT_THROW(db.kjor("INSERT INTO t VALUES (abs(-9223372036854775807 - 1))"), db::SqlFeil); }},
        {"rows left part-way by a throw",
         [&] {
             EXPECT_THROW(
                 db.forHverRad("SELECT x FROM t", {}, [](const db::Radvisning&) { throw std::runtime_error("stopp"); }),
                 std::runtime_error);
         }},
    };
    for (const auto& t : tilfeller) {
        t.kjor();
        EXPECT_EQ(aktive(db), 0) << t.navn;
        EXPECT_FALSE(db.iTransaksjon()) << t.navn;
    }
    // The same statements run again from where they were left.
    EXPECT_EQ(db.hent("SELECT x FROM t").size(), 3u);
}

TEST(Setningsbuffer, ASchemaChangedByThisConnectionOrAnotherIsSeenByTheNextCall) {
    test::TempDb tdb;
    auto& db = tdb.db();
    db.kjorSkript("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);");
    EXPECT_EQ(db.hentEn("SELECT * FROM t")->antall(), 1u);

    db.kjorSkript("ALTER TABLE t ADD COLUMN b TEXT DEFAULT 'egen'");
    EXPECT_EQ(db.hentEn("SELECT * FROM t")->tekst("b"), "egen");

    auto annen = Tilkobling::aapneEksisterende(tdb.fil());
    annen->kjorSkript("ALTER TABLE t ADD COLUMN c TEXT DEFAULT 'annen'");
    const auto r = db.hentEn("SELECT * FROM t");
    EXPECT_EQ(r->antall(), 3u);
    EXPECT_EQ(r->tekst("c"), "annen");
}

TEST(Setningsbuffer, AWriteKeptFromBeforeWritesWereRefusedIsRefusedToo) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (x INTEGER)");
    const char* sql = "INSERT INTO t VALUES ($1)";
    db->kjor(sql, {std::int64_t{1}});
    db::sperrSkriving(*db, {"Regnskapet gjenopprettes nå.", "gjenoppretting_paagaar"});
    try {
        db->kjor(sql, {std::int64_t{2}});
        ADD_FAILURE() << "a kept write ran past the refusal";
    } catch (const db::SqlFeil& e) {
        EXPECT_STREQ(e.what(), "Regnskapet gjenopprettes nå.");
    }
    db::aapneSkriving(*db);
    db->kjor(sql, {std::int64_t{3}});
    EXPECT_EQ(db->hentEn("SELECT group_concat(x) AS x FROM t")->tekst("x"), "1,3");
}

TEST(Setningsbuffer, KeepsOnlyTheMostRecentTextsAndNoneLentOutWhenEmptied) {
    auto db = Tilkobling::iMinnet();
    db::Setningsbuffer buffer(db->raa());
    for (std::size_t i = 0; i < 3 * db::Setningsbuffer::kMestBeholdt; ++i) buffer.laan("SELECT " + std::to_string(i));
    EXPECT_EQ(buffer.antallBeholdt(), db::Setningsbuffer::kMestBeholdt);
    {
        const auto a = buffer.laan("SELECT 1");
        const auto b = buffer.laan("SELECT 1");
        EXPECT_NE(a.setning(), b.setning()) << "a text lent out twice is two statements";
    }
    EXPECT_EQ(buffer.antallBeholdt(), db::Setningsbuffer::kMestBeholdt) << "the two came back as one";
    {
        const auto lant = buffer.laan("SELECT 2");
        buffer.toem();
        EXPECT_EQ(buffer.antallBeholdt(), 0u);
    }
    EXPECT_EQ(buffer.antallBeholdt(), 0u) << "a statement lent before the buffer was emptied is not kept";
    EXPECT_THROW(buffer.laan("SELEKT 1"), db::SqlFeil);
}
