/*
 * Exercises the SQLite connection layer: how parameters bind, how column values convert, how
 * transactions nest and what an SQL error says. Most cases use a fresh in-memory database, so they
 * share no state. The snapshot case needs a database file instead, because two connections must
 * see the same data. Transactions are scoped objects: a write transaction that ends without commit
 * is undone, and a read transaction lasts until its object goes away.
 */
#include <gtest/gtest.h>

#include "db/Db.h"
#include "support/TempDb.h"

using namespace brakvo::db;

TEST(Db, NumberedPlaceholdersBindByNumberNotByOrderOfAppearance) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (a TEXT, b TEXT, c TEXT)");
    // $1 is "en" and $2 is "to", so a and c get "to" and b gets "en". Two values serve three
    // placeholders.
    db->kjor("INSERT INTO t VALUES ($2, $1, $2)", {std::string("en"), std::string("to")});
    auto r = db->hentEn("SELECT a, b, c FROM t");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tekst("a"), "to");
    EXPECT_EQ(r->tekst("b"), "en");
    EXPECT_EQ(r->tekst("c"), "to");
}

TEST(Db, DollarOneMixedWithQuestionMarksTakesTheRestInOrder) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (id INTEGER, f INTEGER); INSERT INTO t VALUES (1,0),(2,0),(3,0);");
    // $1 takes 7 and the question marks take 1 and 3, so row 2 keeps its 0 and two rows are
    // affected.
    auto res = db->kjor("UPDATE t SET f = $1 WHERE id IN (?, ?)", {std::int64_t{7}, std::int64_t{1}, std::int64_t{3}});
    EXPECT_EQ(res.rowsAffected, 2);
    auto rader = db->hent("SELECT id FROM t WHERE f = 7 ORDER BY id");
    ASSERT_EQ(rader.size(), 2u);
    EXPECT_EQ(rader[1].heltall("id"), 3);
}

TEST(Db, ValuesReadAsTheirConventions) {
    auto db = Tilkobling::iMinnet();
    // A flag is true for any nonzero number, here 2, and false for empty text or a column the row
    // lacks. NULL reads as "" through tekst but as no value through valgfriTekst.
    auto r = db->hentEn("SELECT NULL AS n, 0.1 AS d, 5 AS i, '' AS tom, 'x' AS t, 2 AS flagg");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->erNull("n"));
    EXPECT_EQ(r->tekst("n"), "");
    EXPECT_EQ(r->tekst("d"), "0.1");
    EXPECT_EQ(r->heltall("i"), 5);
    EXPECT_FALSE(r->flagg("tom"));
    EXPECT_TRUE(r->flagg("flagg"));
    EXPECT_FALSE(r->flagg("finnes_ikke"));
    EXPECT_FALSE(r->valgfriTekst("n").has_value());
}

TEST(Db, NestedTransactionRollsBackOnlyItsOwnWork) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (x INTEGER)");
    {
        Transaksjon ytre(*db);
        db->kjor("INSERT INTO t VALUES (1)");
        {
            Transaksjon indre(*db);
            db->kjor("INSERT INTO t VALUES (2)");
        }  // not committed: rolled back to its savepoint
        // The inner rollback must leave the outer transaction usable: its own row is still
        // committed.
        ytre.commit();
    }
    auto rader = db->hent("SELECT x FROM t");
    ASSERT_EQ(rader.size(), 1u);
    EXPECT_EQ(rader[0].heltall("x"), 1);
    EXPECT_FALSE(db->iTransaksjon());
}

TEST(Db, SqlErrorCarriesSqliteText) {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript("CREATE TABLE t (x INTEGER UNIQUE); INSERT INTO t VALUES (1);");
    try {
        db->kjor("INSERT INTO t VALUES (1)");
        FAIL();
    } catch (const SqlFeil& e) {
        EXPECT_STREQ(e.what(), "UNIQUE constraint failed: t.x");
    }
}

TEST(Db, AReadTransactionSeesOneSnapshotWhileAnotherConnectionWrites) {
    brakvo::test::TempDb tdb;
    auto annen = Tilkobling::aapne(tdb.fil());
    annen->kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (1920, 'Bank', 1)");
    auto antall = [&] { return tdb.db().hentEn("SELECT COUNT(*) AS n FROM konto")->heltall("n"); };
    std::int64_t foer = 0;
    {
        Lesetransaksjon les(tdb.db());
        // This first read comes before the other connection's insert, so the snapshot is fixed at
        // the count without it.
        foer = antall();
        annen->kjor("INSERT INTO konto (nummer, navn, klasse) VALUES (1930, 'Spare', 1)");
        EXPECT_EQ(antall(), foer);
        {
            Lesetransaksjon indre(tdb.db());  // nested: the same snapshot
            EXPECT_EQ(antall(), foer);
        }
        // The end of the nested read must not close the outer one, or the snapshot would be lost
        // halfway.
        EXPECT_TRUE(tdb.db().iTransaksjon());
    }
    EXPECT_FALSE(tdb.db().iTransaksjon());
    // With the read transaction over, the row committed meanwhile becomes visible.
    EXPECT_EQ(antall(), foer + 1);
}
