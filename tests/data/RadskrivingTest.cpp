// Rows written from a record's field list: the columns follow the list, each value is stored in the
// form the row mapper reads back, and the columns a repository sets itself are left to it.
#include <gtest/gtest.h>

#include "data/Radskriving.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

struct Prove {
    std::int64_t id = 0;
    std::string navn;
    grunn::Desimal beloep;
    std::optional<std::int64_t> kundeId;
    std::optional<std::string> merknad;
    bool aktiv = false;
    std::string opprettet;

    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("navn", "navn", s.navn);
        f("beloep", "beloep", s.beloep);
        f("kundeId", "kunde_id", s.kundeId);
        f("merknad", "merknad", s.merknad);
        f("aktiv", "aktiv", s.aktiv);
        f("opprettet", "opprettet", s.opprettet);
    }
};

class RadskrivingTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    db::Tilkobling& db = tdb.db();
    void SetUp() override {
        db.kjor(
            "CREATE TABLE prove (id INTEGER PRIMARY KEY, navn TEXT, beloep TEXT, kunde_id INTEGER, merknad TEXT, "
            "aktiv INTEGER, opprettet TEXT DEFAULT 'fra tabellen')");
    }
    // Each column's stored type and value, as another reader of the file sees them.
    std::string lagret(std::int64_t id) {
        return db
            .hentEn(
                "SELECT typeof(navn) || ':' || quote(navn) || ' ' || typeof(beloep) || ':' || quote(beloep) || ' ' || "
                "typeof(kunde_id) || ':' || quote(kunde_id) || ' ' || typeof(merknad) || ':' || quote(merknad) || ' ' "
                "|| typeof(aktiv) || ':' || quote(aktiv) || ' ' || quote(opprettet) AS r FROM prove WHERE id = $1",
                {id})
            ->tekst("r");
    }
    Prove hent(std::int64_t id) {
        return fraRad<Prove>(*db.hentEn("SELECT " + kolonneliste<Prove>() + " FROM prove WHERE id = $1", {id}));
    }
};

TEST_F(RadskrivingTest, ColumnsFollowTheFieldList) {
    EXPECT_EQ(kolonneliste<Prove>(), "id, navn, beloep, kunde_id, merknad, aktiv, opprettet");
}

TEST_F(RadskrivingTest, InsertStoresEachKindAsTheMapperReadsItAndLeavesExcludedColumnsToTheTable) {
    struct Tilfelle {
        Prove post;
        const char* lagret;
    };
    Prove full;
    full.id = 99;  // excluded: the table numbers its rows
    full.navn = "Kari";
    full.beloep = grunn::Desimal::fraTekst("1250.50");
    full.kundeId = 7;
    full.merknad = "ja";
    full.aktiv = true;
    full.opprettet = "ignorert";
    const Tilfelle tilfeller[] = {
        {full, "text:'Kari' text:'1250.5' integer:7 text:'ja' integer:1 'fra tabellen'"},
        {Prove{}, "text:'' text:'0' null:NULL null:NULL integer:0 'fra tabellen'"},
    };
    for (const auto& t : tilfeller) {
        const auto id = settInnRad(db, "prove", radverdier(t.post, {"id", "opprettet"}));
        EXPECT_NE(id, 99);
        EXPECT_EQ(lagret(id), t.lagret);
        auto lest = hent(id);
        lest.id = t.post.id;
        lest.opprettet = t.post.opprettet;
        EXPECT_EQ(tilJson(lest), tilJson(t.post));
    }
}

TEST_F(RadskrivingTest, UpdateRewritesTheListedFieldsAndKeepsTheExcludedOnes) {
    Prove foer;
    foer.navn = "Gammel";
    foer.merknad = "behold";
    foer.kundeId = 3;
    const auto id = settInnRad(db, "prove", radverdier(foer, {"id"}));
    Prove ny;
    ny.navn = "Ny";
    ny.merknad = "skal ikke skrives";
    ny.kundeId = std::nullopt;  // a cleared value is written as NULL
    ny.aktiv = true;
    oppdaterRad(db, "prove", id, radverdier(ny, {"id", "merknad", "opprettet"}));
    EXPECT_EQ(lagret(id), "text:'Ny' text:'0' null:NULL text:'behold' integer:1 ''");
}

}  // namespace
