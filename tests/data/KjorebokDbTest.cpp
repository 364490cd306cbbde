// Trips of the driving log.
#include <gtest/gtest.h>

#include "data/KjorebokDb.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// Exercises the driving log: the computed amount, the lists and the link to a voucher. The helper
// stores a trip with a deliberately wrong amount, so a correct amount read back must have been
// calculated by the repository from distance and rate.
class KjorebokDbTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    KjorebokDb turer{db, tdb.klokke()};

    std::int64_t tur(const std::string& dato, const char* km = "10", const char* sats = "3.5") {
        Kjorebok t;
        t.dato = dato;
        t.fra = "Oslo";
        t.til = "Drammen";
        t.formal = "Kundemøte";
        t.kilometer = grunn::Desimal::fraTekst(km);
        t.sats = grunn::Desimal::fraTekst(sats);
        t.beloep = grunn::Desimal(999999);  // a page's own figure is not trusted
        return turer.opprett(t);
    }
};

TEST_F(KjorebokDbTest, AmountIsKilometresTimesRateAtFullPrecision) {
    auto id = tur("2026-03-01", "12.345", "3.50");
    // 12.345 × 3.50 = 43.2075, kept to all four decimals with no rounding to øre.
    EXPECT_EQ(turer.finn(id)->beloep.tekst(), "43.2075");
    auto t = *turer.finn(id);
    t.kilometer = grunn::Desimal(100);
    // An update recalculates as well: 100 × 3.5 = 350, although the object still carried the old
    // amount.
    turer.oppdater(t);
    EXPECT_EQ(turer.finn(id)->beloep.tekst(), "350");
    EXPECT_EQ(db.hentEn("SELECT beloep FROM kjorebok")->tekst("beloep"), "350");
}

TEST_F(KjorebokDbTest, YearListUnbookedListAndOrder) {
    auto a = tur("2026-05-01");
    auto b = tur("2025-12-31");
    auto c = tur("2026-01-01");
    std::vector<std::int64_t> aar;
    for (const auto& t : turer.iAar(2026)) aar.push_back(t.id);
    // The year list runs from the earliest date and leaves out 31 December 2025, while the full
    // list starts with the latest trip.
    EXPECT_EQ(aar, (std::vector<std::int64_t>{c, a}));
    EXPECT_EQ(turer.alle()[0].id, a);

    db.kjor(
        "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet) "
        "VALUES ('1-2026', 1, 2026, '2026-01-01', 'b', 'x')");
    // The voucher just inserted is the first in an empty table, so its id is 1.
    turer.settBilagId(c, 1);
    EXPECT_EQ(turer.ikkeBokfort().size(), 2u);
    db.kjor("DELETE FROM bilag");  // the voucher's deletion makes the trip unbooked again
    EXPECT_EQ(turer.ikkeBokfort().size(), 3u);
    turer.slett(b);
    EXPECT_FALSE(turer.finn(b));
}

}  // namespace
