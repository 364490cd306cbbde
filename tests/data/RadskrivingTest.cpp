// Rows written from a record's field list: the columns follow the list, each value is stored in the
// form the row mapper reads back, and the columns a repository sets itself are left to it.
#include <gtest/gtest.h>

#include "data/GjentakendeFakturaDb.h"
#include "data/Radskriving.h"
#include "grunn/BrakvoFeil.h"
#include "support/Salgsdata.h"
#include "support/TempDb.h"

using namespace brakvo;
using namespace brakvo::data;

namespace {

// A sample record with one field of each kind used here: integer, text, decimal, optional integer,
// optional text and flag. Its defaults matter to the tests, since a field left unset is still
// written unless it is excluded.
struct Prove {
    std::int64_t id = 0;
    std::string navn;
    grunn::Desimal beloep;
    std::optional<std::int64_t> kundeId;
    std::optional<std::string> merknad;
    bool aktiv = false;
    std::string opprettet;

    // Each entry gives the JSON key, the column name and the member, in that order. S is deduced,
    // so one list can serve both a const record being written and a mutable one being filled.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        f("id", "id", s.id);
        f("navn", "navn", s.navn);
        f("beloep", "beloep", s.beloep);
        // The one field whose key and column differ, so a mix-up of the two names shows up in the
        // tests.
        f("kundeId", "kunde_id", s.kundeId);
        f("merknad", "merknad", s.merknad);
        f("aktiv", "aktiv", s.aktiv);
        f("opprettet", "opprettet", s.opprettet);
    }
};

class RadskrivingTest : public ::testing::Test {
protected:
    test::TempDb tdb;
    // A reference into tdb, so tdb must stay declared above it.
    db::Tilkobling& db = tdb.db();
    void SetUp() override {
        // No column but the key has a constraint, so a wrong NULL is stored and seen instead of
        // being refused. The default on opprettet tells a column left out of the insert ('fra
        // tabellen') from one written as empty text ('').
        db.kjor(
            "CREATE TABLE prove (id INTEGER PRIMARY KEY, navn TEXT, beloep TEXT, kunde_id INTEGER, merknad TEXT, "
            "aktiv INTEGER, opprettet TEXT DEFAULT 'fra tabellen')");
    }
    // Each column's stored type and value, as another reader of the file sees them.
    std::string lagret(std::int64_t id) {
        // typeof separates the number 0 from the text '0', and quote turns NULL into the word
        // NULL. Without quote, a single NULL column would make the whole concatenation NULL. The
        // row must exist, as the result is used without a check.
        return db
            .hentEn(
                "SELECT typeof(navn) || ':' || quote(navn) || ' ' || typeof(beloep) || ':' || quote(beloep) || ' ' || "
                "typeof(kunde_id) || ':' || quote(kunde_id) || ' ' || typeof(merknad) || ':' || quote(merknad) || ' ' "
                "|| typeof(aktiv) || ':' || quote(aktiv) || ' ' || quote(opprettet) AS r FROM prove WHERE id = $1",
                {id})
            ->tekst("r");
    }
    // Reads through the same field list that wrote the row: kolonneliste names the columns and
    // fraRad maps them back. The id must be that of a stored row.
    Prove hent(std::int64_t id) {
        return fraRad<Prove>(*db.hentEn("SELECT " + kolonneliste<Prove>() + " FROM prove WHERE id = $1", {id}));
    }
};

TEST_F(RadskrivingTest, ColumnsFollowTheFieldList) {
    // These are column names, not keys: kunde_id and not kundeId.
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
    // The trailing zero is not kept: 1250.50 is stored as the text '1250.5'.
    full.beloep = grunn::Desimal::fraTekst("1250.50");
    full.kundeId = 7;
    full.merknad = "ja";
    full.aktiv = true;
    full.opprettet = "ignorert";
    // The second case is a record with nothing set. Empty text is stored as '' and not as NULL, a
    // zero amount as the text '0', and just the two empty optionals become NULL.
    const Tilfelle tilfeller[] = {
        {full, "text:'Kari' text:'1250.5' integer:7 text:'ja' integer:1 'fra tabellen'"},
        {Prove{}, "text:'' text:'0' null:NULL null:NULL integer:0 'fra tabellen'"},
    };
    for (const auto& t : tilfeller) {
        const auto id = settInnRad(db, "prove", radverdier(t.post, {"id", "opprettet"}));
        // The new table has no rows, so 99 could only come from the record's own id.
        EXPECT_NE(id, 99);
        EXPECT_EQ(lagret(id), t.lagret);
        auto lest = hent(id);
        // The two excluded columns got their values from the table, so they are copied over before
        // the comparison. The JSON of all the other fields must survive the round trip.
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
    // Only id is excluded here, so the empty opprettet is written and replaces the table's
    // default. That is why the row ends in '' further down.
    const auto id = settInnRad(db, "prove", radverdier(foer, {"id"}));
    Prove ny;
    ny.navn = "Ny";
    ny.merknad = "skal ikke skrives";
    ny.kundeId = std::nullopt;  // a cleared value is written as NULL
    ny.aktiv = true;
    // An update with a full record writes unset fields too: beloep goes in as '0'. The exclusion
    // is all that keeps "behold" from being overwritten by the new merknad.
    oppdaterRad(db, "prove", id, radverdier(ny, {"id", "merknad", "opprettet"}));
    EXPECT_EQ(lagret(id), "text:'Ny' text:'0' null:NULL text:'behold' integer:1 ''");
}

TEST_F(RadskrivingTest, AnEditFromThePageWritesTheFieldsItNamesAndKeepsTheRest) {
    struct Tilfelle {
        const char* endring;
        const char* lagret;  // NULL: refused, and the row is as before
    };
    const char* foer = "text:'Gammel' text:'5' integer:3 text:'behold' integer:0 'fra tabellen'";
    // A key that is absent keeps the column, while a key with null clears it, which works only for
    // the optional fields. Amounts arrive as text and are normalised, so "12.50" is stored as
    // '12.5'.
    const Tilfelle tilfeller[] = {
        {R"({"navn": "Ny"})", "text:'Ny' text:'5' integer:3 text:'behold' integer:0 'fra tabellen'"},
        {R"({"kundeId": null, "aktiv": true})",
         "text:'Gammel' text:'5' null:NULL text:'behold' integer:1 'fra tabellen'"},
        {R"({"beloep": "12.50", "merknad": null})",
         "text:'Gammel' text:'12.5' integer:3 null:NULL integer:0 'fra tabellen'"},
        {R"({"annet": 1, "opprettet": "fra siden"})", foer},  // a key of no field, a column the writer keeps
        {R"({"navn": null})", nullptr},                       // a field that cannot be empty
        {R"({"kundeId": "tre"})", nullptr},
    };
    for (const auto& t : tilfeller) {
        Prove p;
        p.navn = "Gammel";
        p.beloep = 5;
        p.kundeId = 3;
        p.merknad = "behold";
        // A fresh row for each case, so no edit builds on the one before.
        const auto id = settInnRad(db, "prove", radverdier(p, {"id", "opprettet"}));
        const auto j = Json::parse(t.endring);
        if (!t.lagret) {
            // The refusal comes while the JSON is read, before there are any assignments to write.
            EXPECT_THROW(Feltendring<Prove>::fraJson(j, "endring"), grunn::BrakvoFeil) << t.endring;
            EXPECT_EQ(lagret(id), foer);
            continue;
        }
        // The case with "annet" and "opprettet" ends with no assignments at all: the first is no
        // field and the second is excluded. oppdaterRad must accept that and leave the row alone.
        oppdaterRad(db, "prove", id, Feltendring<Prove>::fraJson(j, "endring").tilordninger({"id", "opprettet"}));
        EXPECT_EQ(lagret(id), t.lagret) << t.endring;
    }
}

TEST_F(RadskrivingTest, AnEditInCodeGivesFieldsByMemberOrAllButTheKeptOnes) {
    Prove p;
    p.navn = "Gammel";
    p.merknad = "behold";
    const auto id = settInnRad(db, "prove", radverdier(p, {"id"}));

    Feltendring<Prove> e;
    // Fields are named by member pointer, so a misspelt field fails to compile. Each call returns
    // the edit, which allows the chaining.
    e.sett(&Prove::aktiv, true).sett(&Prove::kundeId, 9);
    // gitt takes the column name, not the JSON key.
    EXPECT_TRUE(e.gitt("kunde_id"));
    EXPECT_FALSE(e.gitt("navn"));
    EXPECT_EQ(e.tilordninger({}).sql, "kunde_id = $1, aktiv = $2");  // the record's order, not the calls'
    oppdaterRad(db, "prove", id, e.tilordninger({}));
    EXPECT_EQ(lagret(id), "text:'Gammel' text:'0' integer:9 text:'behold' integer:1 ''");

    Prove ny;
    ny.navn = "Ny";
    ny.beloep = 7;
    // The two exclusion lists add up: alle leaves id and merknad out of the edit, and tilordninger
    // drops opprettet as well. Fields that ny never set still count as given, so kunde_id goes
    // from 9 to NULL and aktiv from 1 to 0.
    oppdaterRad(db, "prove", id, Feltendring<Prove>::alle(ny, {"id", "merknad"}).tilordninger({"opprettet"}));
    EXPECT_EQ(lagret(id), "text:'Ny' text:'7' null:NULL text:'behold' integer:0 ''");
}

// A field added to the template, as the next one would be: a migration adds its column, the
// record its line. Nothing else changes, and the rows, the edits and the JSON carry it.
struct MalMedProsjektnummer : GjentakendeFaktura {
    std::string prosjektnummer;

    // Hides the base's list, so it has to call it. The base runs first, which puts the new column
    // last, and f is passed on without being moved because it is used again below.
    template <class S, class F>
    static void felter(S& s, F&& f) {
        GjentakendeFaktura::felter(s, f);
        f("prosjektnummer", "prosjektnummer", s.prosjektnummer);
    }
};

TEST_F(RadskrivingTest, AFieldAddedToARecordAndItsTableIsInsertedReadAndEditedWithNoOtherChange) {
    // SQLite refuses to add a NOT NULL column without a default that is not NULL. The default also
    // covers inserts that do not name the column.
    db.kjor("ALTER TABLE gjentakende_faktura ADD COLUMN prosjektnummer TEXT NOT NULL DEFAULT ''");
    const Json fraSiden = {{"kundeId", test::leggTilKunde(db, 1001)},
                           {"navn", "Drift"},
                           {"startDato", "2026-01-01"},
                           {"nesteDato", "2026-02-01"},
                           {"opprettet", "2026-01-01T08:00:00.000Z"},
                           {"oppdatert", "2026-01-01T08:00:00.000Z"},
                           {"prosjektnummer", "P-17"}};
    const auto id = settInnRad(db, "gjentakende_faktura", radverdier(fraJson<MalMedProsjektnummer>(fraSiden), {"id"}));
    // A lambda and not a value, so each call reads the row again and the check after the update
    // sees the new data.
    auto lest = [&] {
        return fraRad<MalMedProsjektnummer>(*db.hentEn(
            "SELECT " + kolonneliste<MalMedProsjektnummer>() + " FROM gjentakende_faktura WHERE id = $1", {id}));
    };
    EXPECT_EQ(tilJson(lest())["prosjektnummer"], "P-17");
    EXPECT_EQ(tilJson(lest())["navn"], "Drift");

    // The edit holds one field, so the empty exclusion list is harmless: no other column is
    // assigned.
    oppdaterRad(db, "gjentakende_faktura", id,
                Feltendring<MalMedProsjektnummer>::fraJson({{"prosjektnummer", "P-18"}}, "endringer").tilordninger({}));
    EXPECT_EQ(lest().prosjektnummer, "P-18");
    // The record without the field still reads the same row.
    EXPECT_EQ(GjentakendeFakturaDb(db, tdb.klokke()).finn(id)->nesteDato, "2026-02-01");
}

}  // namespace
