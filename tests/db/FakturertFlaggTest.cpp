// An hour entry's old `fakturert` column is what an outside reader of the file (the connector)
// sees as "billed": the schema keeps it equal to whether an invoice line carries the entry, for
// books that come from before the rule as for every write by another program.
#include <gtest/gtest.h>

#include "db/Migrasjoner.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::byggDatabase;
using brakvo::test::lastFil;
using brakvo::test::TempMappe;

namespace {

// Project 1 with invoice 1 and its lines 1 and 2.
constexpr const char* kProsjektOgFaktura = R"(
INSERT INTO prosjekter (id, navn, status, opprettet) VALUES (1, 'Bad', 'aktiv', 't');
INSERT INTO faktura (id, nummer, fakturadato, forfallsdato, opprettet) VALUES (1, 1001, '2026-03-01', '2026-03-15', 't');
INSERT INTO fakturalinje (id, faktura_id, beskrivelse) VALUES (1, 1, 'Timer'), (2, 1, 'Flere timer');
)";

std::vector<std::int64_t> flaggene(Tilkobling& db) {
    std::vector<std::int64_t> ut;
    for (const auto& rad : db.hent("SELECT fakturert FROM timeregistrering ORDER BY id"))
        ut.push_back(rad.heltall("fakturert"));
    return ut;
}

TEST(FakturertFlagg, BooksFromBeforeTheRuleGetTheFlagOfTheirLinks) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, kSisteMigrasjon - 1);
    {
        auto gammel = Tilkobling::aapne(fil);
        gammel->kjorSkript(std::string(kProsjektOgFaktura) + R"(
INSERT INTO timeregistrering (id, prosjekt_id, dato, timer, fakturert, faktura_linje_id) VALUES
  (1, 1, '2026-03-02', 4, 1, NULL),  -- its line went while the flag stayed
  (2, 1, '2026-03-03', 2, 0, 1),     -- linked by another program that left the flag
  (3, 1, '2026-03-04', 1, 1, 2),
  (4, 1, '2026-03-05', 3, 0, NULL);
)");
    }
    auto db = lastFil(fil);
    EXPECT_EQ(flaggene(*db), (std::vector<std::int64_t>{0, 1, 1, 0}));
}

TEST(FakturertFlagg, FollowsTheLinkWhateverAnotherProgramWrites) {
    TempMappe mappe;
    const auto fil = mappe.sti() / "brakvo.db";
    byggDatabase(fil, kSisteMigrasjon);
    auto db = lastFil(fil);
    db->kjorSkript(kProsjektOgFaktura);
    // Each write comes from a connection of its own, as the connector writes beside the program.
    struct Tilfelle {
        const char* hva;
        const char* sql;
        std::vector<std::int64_t> flagg;  // entries 1 and 2 afterwards
    };
    const Tilfelle tilfeller[] = {
        {"entries written with a flag their links deny",
         "INSERT INTO timeregistrering (id, prosjekt_id, dato, timer, fakturert, faktura_linje_id) VALUES "
         "(1, 1, '2026-03-02', 4, 1, NULL), (2, 1, '2026-03-03', 2, 0, 1)",
         {0, 1}},
        {"the flag written alone", "UPDATE timeregistrering SET fakturert = 1 - fakturert", {0, 1}},
        {"an entry linked to a line", "UPDATE timeregistrering SET faktura_linje_id = 2 WHERE id = 1", {1, 1}},
        {"a link taken away", "UPDATE timeregistrering SET faktura_linje_id = NULL WHERE id = 2", {1, 0}},
        {"a link moved to another line", "UPDATE timeregistrering SET faktura_linje_id = 1 WHERE id = 1", {1, 0}},
        {"the linking line deleted", "DELETE FROM fakturalinje WHERE id = 1", {0, 0}},
        {"both linked, then their invoice deleted with its lines",
         "UPDATE timeregistrering SET faktura_linje_id = 2; DELETE FROM faktura WHERE id = 1",
         {0, 0}},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        {
            auto connector = Tilkobling::aapne(fil);
            connector->kjorSkript(t.sql);
        }
        EXPECT_EQ(flaggene(*db), t.flagg);
    }
}

}  // namespace
