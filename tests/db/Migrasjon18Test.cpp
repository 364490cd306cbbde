// Version 18 rebuilds prosjekter and tilbud on a file at version 17 that already holds rows in
// them and in every table that points at them.
#include <gtest/gtest.h>

#include "db/Migrasjoner.h"
#include "db/Migrator.h"
#include "db/SqlTjeneste.h"
#include "grunn/Klokke.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::grunn::Klokke;
using brakvo::test::byggDatabase;
using brakvo::test::lastFil;
using brakvo::test::TempMappe;

namespace {

// Takes files built only up to version 17 through migration 18 and the ones after it, and compares
// what is in them before and after. fyllVersjon17 seeds rows, innhold turns them into one text so
// that a single equality shows any lost or altered row, and referanse reads the declared foreign
// keys back from SQLite. The seed has to go in while the file stands at version 17, before lastFil
// or migrer moves it on. The tests follow the successful rebuild, the copy taken ahead of it, and
// a dangling reference that makes it fail.
const std::string kHistorikk = std::string("\"") + kMigrasjonsTabell + "\"";

// At version 17 the customer reference names "kunder", so rows only get in with foreign keys off
// (as another writer of the file may have done). Ids 3 of prosjekter and tilbud were used and
// deleted, so their counters stand above the highest id.
void fyllVersjon17(Tilkobling& db) {
    db.kjorSkript(R"(
PRAGMA foreign_keys = OFF;
INSERT INTO kunde (id, nummer, navn, opprettet) VALUES (1, 1001, 'Kunde A', 't'), (2, 1002, 'Kunde B', 't');
INSERT INTO prosjekter (id, navn, kunde_id, status, start_dato, estimert_pris_kr, notat, opprettet, standard_timepris_kr)
  VALUES (1, 'Bad', 1, 'aktiv', '2025-01-02', 50000.5, 'n1', '2025-01-02 10:00:00', 850),
         (2, 'Intern', NULL, 'pauset', NULL, NULL, '', '2025-01-03 10:00:00', NULL),
         (3, 'Slettet', 2, 'aktiv', NULL, NULL, '', '2025-01-04 10:00:00', NULL);
DELETE FROM prosjekter WHERE id = 3;
INSERT INTO faktura (id, nummer, kunde_id, fakturadato, forfallsdato, opprettet, prosjekt_id)
  VALUES (1, 1001, 1, '2025-02-01', '2025-02-15', 't', 1);
INSERT INTO fakturalinje (id, faktura_id, beskrivelse) VALUES (1, 1, 'Timer');
INSERT INTO timeregistrering (id, prosjekt_id, dato, timer, timepris_kr, fakturert, faktura_linje_id)
  VALUES (1, 1, '2025-01-10', 2.5, 850, 1, 1), (2, 1, '2025-01-11', 4, 850, 0, NULL), (3, 2, '2025-01-12', 1, 0, 0, NULL);
INSERT INTO bilag (id, nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet, prosjekt_id)
  VALUES (1, '1-2025', 1, 2025, '2025-01-05', 'Materialer', 't', 1), (2, '2-2025', 2, 2025, '2025-01-06', 'Annet', 't', NULL);
INSERT INTO tilbud (id, nummer, kunde_id, prosjekt_id, tittel, dato, gyldig_til, status, konvertert_faktura_id, opprettet)
  VALUES (1, 1, 1, 1, 'Nytt bad', '2025-01-01', '2025-01-31', 'konvertert', 1, '2025-01-01 09:00:00'),
         (2, 2, 2, NULL, 'Maling', '2025-01-02', '2025-02-01', 'sendt', NULL, '2025-01-02 09:00:00'),
         (3, 3, 2, NULL, 'Slettet', '2025-01-03', '2025-02-02', 'kladd', NULL, '2025-01-03 09:00:00');
INSERT INTO tilbudslinje (id, tilbud_id, beskrivelse, antall, pris_per_enhet, mva_sats, sortering)
  VALUES (1, 1, 'Fliser', 12.5, 499.9, 25, 0), (2, 1, 'Arbeid', 20, 850, 25, 1), (3, 2, 'Maling', 1, 3000, 25, 0);
DELETE FROM tilbud WHERE id = 3;
PRAGMA foreign_keys = ON;
)");
}

// The rows that must come through the rebuild unchanged, as one text per table.
std::string innhold(Tilkobling& db) {
    std::string s;
    // The rebuilt tables are read by named columns, so their comparison does not depend on the
    // column order a rebuild gives them.
    for (const char* sql :
         {"SELECT id, navn, kunde_id, status, start_dato, slutt_dato, estimert_pris_kr, notat, opprettet, "
          "standard_timepris_kr FROM prosjekter ORDER BY id",
          "SELECT id, nummer, kunde_id, prosjekt_id, tittel, beskrivelse, dato, gyldig_til, status, "
          "sendt_tidspunkt, akseptert_tidspunkt, konvertert_faktura_id, notat, opprettet FROM tilbud ORDER BY id",
          "SELECT * FROM tilbudslinje ORDER BY id", "SELECT * FROM timeregistrering ORDER BY id",
          "SELECT id, prosjekt_id FROM bilag ORDER BY id", "SELECT id, prosjekt_id FROM faktura ORDER BY id"}) {
        for (const auto& r : db.hent(sql)) {
            // The bar after each value keeps neighbours apart: 1 and 12 give "1|12|", while 11 and
            // 2 give "11|2|".
            for (std::size_t i = 0; i < r.antall(); ++i) s += r.tekst(r.kolonner()[i]) + "|";
            s += "\n";
        }
        // Written for an empty table too, so rows cannot seem to move from one table to the next.
        s += "--\n";
    }
    return s;
}

std::string referanse(Tilkobling& db, const std::string& tabell, const std::string& fra) {
    for (const auto& r : db.hent("SELECT * FROM pragma_foreign_key_list($1)", {tabell}))
        if (r.tekst("from") == fra) return r.tekst("table") + "." + r.tekst("to") + " " + r.tekst("on_delete");
    return "(ingen)";
}

}  // namespace

TEST(Migrasjon18, KeepsEveryRowAndLinkPointsAtKundeAndGivesNoIdTwice) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, 17);
    std::string foer;
    {
        // The block closes this connection before lastFil opens the file.
        auto db = Tilkobling::aapne(fil);
        fyllVersjon17(*db);
        foer = innhold(*db);
        // Guards the starting point: the key must still name kunder here, or the check for kunde
        // further down would prove nothing.
        ASSERT_EQ(referanse(*db, "prosjekter", "kunde_id"), "kunder.id SET NULL");
    }

    auto db = lastFil(fil);
    EXPECT_EQ(db->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), kSisteMigrasjon);
    EXPECT_EQ(innhold(*db), foer);
    // With foreign keys on, dropping a table first deletes its rows, and the cascades would take
    // hours and quote lines along. Enforcement therefore matters both ways: the rows must have
    // survived the rebuild, and the switch must be on once the load is done.
    EXPECT_EQ(db->hentEn("PRAGMA foreign_keys")->heltall("foreign_keys"), 1);
    // foreign_key_check returns one row per broken reference, so an empty result means none.
    EXPECT_TRUE(db->hent("PRAGMA foreign_key_check").empty());

    EXPECT_EQ(referanse(*db, "prosjekter", "kunde_id"), "kunde.id SET NULL");
    EXPECT_EQ(referanse(*db, "tilbud", "kunde_id"), "kunde.id RESTRICT");
    // Renaming a table can make SQLite rewrite the references other tables hold to it. These lines
    // check that they still name the real tables and keep their delete rules.
    EXPECT_EQ(referanse(*db, "tilbud", "prosjekt_id"), "prosjekter.id SET NULL");
    EXPECT_EQ(referanse(*db, "tilbud", "konvertert_faktura_id"), "faktura.id SET NULL");
    EXPECT_EQ(referanse(*db, "timeregistrering", "prosjekt_id"), "prosjekter.id CASCADE");
    EXPECT_EQ(referanse(*db, "tilbudslinje", "tilbud_id"), "tilbud.id CASCADE");
    EXPECT_EQ(referanse(*db, "bilag", "prosjekt_id"), "prosjekter.id SET NULL");
    // An underscore in LIKE matches any single character, so it is escaped to find only names with
    // a literal "_ny". The trailing % also finds objects whose names go on after it.
    EXPECT_FALSE(db->hentEn("SELECT 1 FROM sqlite_master WHERE name LIKE '%\\_ny%' ESCAPE '\\'"));
    EXPECT_FALSE(db->hentEn("SELECT 1 FROM sqlite_sequence WHERE name LIKE '%\\_ny' ESCAPE '\\'"));

    // The deleted ids 3 stay used.
    auto p = db->kjor("INSERT INTO prosjekter (navn, kunde_id, opprettet) VALUES ('Ny', 2, 't')");
    // The highest remaining id is 2, so a rebuild that carried over the rows but not the counter
    // would hand out 3 again.
    EXPECT_EQ(p.lastInsertId, 4);
    auto t = db->kjor("INSERT INTO tilbud (nummer, kunde_id, tittel, dato, gyldig_til) VALUES (4, 2, 'Ny', 'd', 'g')");
    EXPECT_EQ(t.lastInsertId, 4);

    // The rebuilt tables now enforce their rules: a customer with quotes stays, a project's hours go with it.
    EXPECT_THROW(db->kjor("DELETE FROM kunde WHERE id = 2"), SqlFeil);
    // Entries 1 and 2 belong to project 1 and go with it, which leaves entry 3 of project 2. The
    // voucher and the quote stay, with their project set to NULL.
    db->kjor("DELETE FROM prosjekter WHERE id = 1");
    EXPECT_EQ(db->hentEn("SELECT COUNT(*) AS n FROM timeregistrering")->heltall("n"), 1);
    EXPECT_TRUE(db->hentEn("SELECT 1 FROM bilag WHERE id = 1 AND prosjekt_id IS NULL"));
    EXPECT_TRUE(db->hentEn("SELECT 1 FROM tilbud WHERE id = 1 AND prosjekt_id IS NULL"));
}

TEST(Migrasjon18, ACopyOfTheFileIsTakenBeforeThePendingMigrationsRun) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, 17);
    { fyllVersjon17(*Tilkobling::aapne(fil)); }
    // The fixed clock makes the name of the copy predictable: 14:07:09.500 becomes 14-07-09,
    // without the fraction. The returned connection is dropped at once, which closes the file.
    lastFil(fil, Klokke(brakvo::grunn::klokke::lesIso("2026-03-05T14:07:09.500Z")));

    const auto kopi = mappe.sti() / "brakvo-FOR-MIGRERING-v17-2026-03-05-14-07-09.db";
    ASSERT_TRUE(std::filesystem::exists(kopi));
    auto db = Tilkobling::aapneEksisterende(kopi);
    // The copy still ends at version 17 and has the three seeded hour entries, so it was taken
    // before any pending migration ran.
    EXPECT_EQ(db->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), 17);
    EXPECT_EQ(db->hentEn("SELECT COUNT(*) AS n FROM timeregistrering")->heltall("n"), 3);
}

TEST(Migrasjon18, ADanglingReferenceToARebuiltTableFailsTheMigrationAndForeignKeysComeBackOn) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, 17);
    auto db = Tilkobling::aapne(fil);
    fyllVersjon17(*db);
    // Entry 9 points at project 77, which does not exist. Enforcement has to be off for the
    // insert, and is turned on again so that the migration starts from the normal setting.
    db->kjorSkript(
        "PRAGMA foreign_keys = OFF; "
        "INSERT INTO timeregistrering (id, prosjekt_id, dato, timer) VALUES (9, 77, '2025-01-01', 1); "
        "PRAGMA foreign_keys = ON;");
    const std::string foer = innhold(*db);

    try {
        // Called on the open connection rather than through lastFil, because the foreign key
        // switch belongs to a connection and is read back from this same one below.
        migrer(*db, migrasjoner());
        FAIL() << "versjon 18 skulle feile";
    } catch (const MigreringsFeil& e) {
        EXPECT_EQ(std::string(e.what()),
                  "while executing migration 18: FOREIGN KEY constraint failed: timeregistrering rad 9 "
                  "viser til en rad i prosjekter som ikke finnes");
    }
    EXPECT_EQ(db->hentEn("PRAGMA foreign_keys")->heltall("foreign_keys"), 1);
    // History, schema and rows all stand as before the attempt, so the rebuild was rolled back
    // whole.
    EXPECT_EQ(db->hentEn("SELECT MAX(version) AS v FROM " + kHistorikk)->heltall("v"), 17);
    EXPECT_EQ(referanse(*db, "prosjekter", "kunde_id"), "kunder.id SET NULL");
    EXPECT_EQ(innhold(*db), foer);
}
