// A pass run inside SQLite's loop hands over every row as the statement reads it, binds its
// placeholders as any statement does, and lets what the callback throws reach the caller with
// the connection left usable.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "db/Radpassering.h"

using namespace brakvo::db;

namespace {

// Builds an in-memory table with one row for each kind of value SQLite stores, plus an empty text,
// and runs passerRader over it in each test. The callback gets one Verdivisning per row and copies
// what it needs into strings or counters outside the pass, which the test then compares. The tests
// cover order and values, a callback that throws midway, a pass inside another and a column SQLite
// does not know.
std::unique_ptr<Tilkobling> tabell() {
    auto db = Tilkobling::iMinnet();
    db->kjorSkript(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, v, gruppe INTEGER);"
        "INSERT INTO t VALUES (1, 42, 1), (2, 2.5, 1), (3, 'tekst', 2), (4, x'0102', 1), (5, NULL, 1), (6, '', 1);");
    return db;
}

// The prefix keeps the kinds apart, so the integer 42 and a text '42' would not compare equal.
// std::to_string writes a double with six decimals, hence 2.500000 for 2.5. What matches none of
// the four, as the NULL in row 5, ends at the last return.
std::string beskriv(const Radvisning::Verdi& v) {
    if (const auto* h = std::get_if<std::int64_t>(&v)) return "heltall " + std::to_string(*h);
    if (const auto* d = std::get_if<double>(&v)) return "flyttall " + std::to_string(*d);
    if (const auto* t = std::get_if<std::string_view>(&v)) return "tekst '" + std::string(*t) + "'";
    if (const auto* b = std::get_if<std::span<const std::uint8_t>>(&v)) return "bytes " + std::to_string(b->size());
    return "null";
}

}  // namespace

TEST(Radpassering, EveryMatchingRowInTableOrderWithItsValuesAsStored) {
    auto db = tabell();
    std::vector<std::string> sett;
    passerRader(*db, "id, v", "FROM t WHERE gruppe = $1", {std::int64_t{1}}, [&](const Verdivisning& rad) {
        sett.push_back(std::to_string(rad.heltall(0)) + ": " + beskriv(rad.verdi(1)));
    });
    // Row 3 is absent because its gruppe is 2.
    EXPECT_EQ(sett, (std::vector<std::string>{"1: heltall 42", "2: flyttall 2.500000", "4: bytes 2", "5: null",
                                              "6: tekst ''"}));

    int antall = 0;
    passerRader(*db, "id", "FROM t WHERE gruppe = 9", {}, [&](const Verdivisning&) { ++antall; });
    EXPECT_EQ(antall, 0);
}

TEST(Radpassering, ACallbackThatThrowsStopsThePassAndLeavesTheConnectionUsable) {
    auto db = tabell();
    int antall = 0;
    EXPECT_THROW(passerRader(*db, "id", "FROM t", {},
                             [&](const Verdivisning& rad) {
                                 ++antall;
                                 if (rad.heltall(0) == 2) throw std::invalid_argument("stopp");
                             }),
                 std::invalid_argument);
    // Ids 1 and 2 reached the callback; the throw kept the other four rows from it.
    EXPECT_EQ(antall, 2);
    {
        Transaksjon tx(*db);  // no statement left running
        db->kjor("DELETE FROM t WHERE id = 1");
        tx.commit();
    }
    EXPECT_EQ(db->hentEn("SELECT count(*) AS n FROM t")->heltall("n"), 5);
}

TEST(Radpassering, NamesWhereAValueWasReadAndNestsInsideAnotherPass) {
    auto db = tabell();
    std::vector<std::string> kilder;
    int indre = 0;
    passerRader(*db, "v, id", "FROM t WHERE id = 3", {}, [&](const Verdivisning& rad) {
        const Kilde k = rad.kilde(0, 1);
        kilder.push_back(k.tabell + "." + k.kolonne + " " + std::to_string(k.id.value_or(-1)));
        // Starts on the same connection while the outer statement still stands on its row, and
        // reads all six rows.
        passerRader(*db, "id", "FROM t", {}, [&](const Verdivisning&) { ++indre; });
    });
    EXPECT_EQ(kilder, (std::vector<std::string>{"t.v 3"}));
    EXPECT_EQ(indre, 6);
}

TEST(Radpassering, ASqlErrorCarriesSqliteText) {
    auto db = tabell();
    try {
        passerRader(*db, "finnesIkke", "FROM t", {}, [](const Verdivisning&) {});
        FAIL() << "no error";
    } catch (const SqlFeil& e) {
        EXPECT_EQ(std::string(e.what()), "no such column: finnesIkke");
    }
}
