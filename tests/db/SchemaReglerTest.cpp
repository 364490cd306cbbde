// The schema's own rules, one case per rule, each on a fresh database holding one row of every
// table with every reference filled in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::TempDb;

namespace {

// Loads linked rows into a new database for each entry of kRegler, runs the entry's SQL and reads
// back one value to see what the schema did. Entries with an error text expect the last statement
// to be refused, the others expect success, and both paths end in the same read and a foreign key
// check. Parents stand before the rows that refer to them, since a reference to a missing row is
// refused. Kunde 1 carries the project, invoice and recurring invoice and kunde 2 the offer, so
// deleting one or the other meets different rules.
constexpr const char* kGrunnlag = R"(
INSERT INTO konto (id, nummer, navn, klasse) VALUES (1, 1920, 'Bank', 1), (2, 3000, 'Salg', 3);
INSERT INTO kunde (id, nummer, navn, opprettet) VALUES (1, 1001, 'A', 't'), (2, 1002, 'B', 't');
INSERT INTO prosjekter (id, navn, kunde_id) VALUES (1, 'P', 1);
INSERT INTO bilag (id, nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet, prosjekt_id)
  VALUES (1, '1-2025', 1, 2025, '2025-01-01', 'b', 't', 1);
INSERT INTO bilagslinje (id, bilag_id, konto_id, debet) VALUES (1, 1, 1, '100'), (2, 1, 2, '0');
INSERT INTO vedlegg (id, bilag_id, filnavn, data, mime_type, lagt_til) VALUES (1, 1, 'k.pdf', x'00', 'application/pdf', 't');
INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) VALUES (1, 2025, '10');
INSERT INTO faktura (id, nummer, kunde_id, fakturadato, forfallsdato, opprettet, prosjekt_id)
  VALUES (1, 1001, 1, '2025-01-01', '2025-01-15', 't', 1);
INSERT INTO fakturalinje (id, faktura_id) VALUES (1, 1);
INSERT INTO timeregistrering (id, prosjekt_id, dato, timer, faktura_linje_id, fakturert) VALUES (1, 1, '2025-01-01', 2, 1, 1);
INSERT INTO tilbud (id, nummer, kunde_id, prosjekt_id, tittel, dato, gyldig_til, konvertert_faktura_id)
  VALUES (1, 1, 2, 1, 'T', '2025-01-01', '2025-01-31', 1);
INSERT INTO tilbudslinje (id, tilbud_id, beskrivelse) VALUES (1, 1, 'l');
INSERT INTO gjentakende_faktura (id, kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert)
  VALUES (1, 1, 'M', 'manedlig', '2025-01-01', '2025-02-01', 't', 't');
INSERT INTO gjentakende_faktura_linje (id, gjentakende_faktura_id) VALUES (1, 1);
INSERT INTO kjorebok (id, dato, bilag_id, opprettet) VALUES (1, '2025-01-01', 1, 't');
INSERT INTO fast_kostnad (id, navn, konto_nr, neste_forfall, opprettet) VALUES (1, 'F', 6900, '2025-02-01', 't');
INSERT INTO eiendel (id, navn, kjop_dato, opprettet) VALUES (1, 'E', '2025-01-01', 't');
INSERT INTO avskrivning (id, eiendel_id, periode_aar, periode_maaned, beloep, bilag_id, opprettet) VALUES (1, 1, 2025, 0, '100', 1, 't');
INSERT INTO periodisering (id, navn, konto_kostnad, start_dato, bilag_id_opprinnelig, opprettet) VALUES (1, 'P', 6300, '2025-01-01', 1, 't');
INSERT INTO periodisering_postering (id, periodisering_id, periode_aar, periode_maaned, beloep, bilag_id, opprettet)
  VALUES (1, 1, 2025, 1, '10', 1, 't');
INSERT INTO ai_aktivitet (id, type, tittel, ref_bilag_id, ref_faktura_id, ref_kjoring_id, ref_fast_kostnad_id, opprettet)
  VALUES (1, 'bilag_utkast', 'x', 1, 1, 1, 1, 't');
INSERT INTO kjorebok_rute_cache (fra, til, km, sist_oppdatert) VALUES ('A', 'B', '10', 't');
INSERT INTO kjorebok_lagrede_adresser (adresse, sist_brukt) VALUES ('Storgata 1', 't');
)";

// One row of the table-driven test. The members are filled by position in kRegler, so their order
// here must match the order of the strings there. All five are pointers to string literals, which
// live as long as the program, and copying a Regel is therefore cheap and leaves nothing to free.
struct Regel {
    // Becomes the last part of the test's name, so it must be unique in kRegler and hold only
    // ASCII letters, digits and underscores, or GoogleTest rejects it.
    const char* navn;
    const char* handling;  // one or more statements
    // A fragment is enough because SQLite appends the columns after a UNIQUE failure. Rules on a
    // single column spell them out, as in konto.nummer, which proves that the intended constraint
    // was hit; the rules on a pair or triple of columns stop at the general words.
    const char* feil;      // a fragment of the error of the last statement, or "" when it must succeed
    // Several counts are packed into one text with ||, some with a comma between the groups. The
    // digits stay readable because kGrunnlag has at most two rows in a table, so no count in such
    // a text needs two digits.
    const char* sjekk;     // a query of one value, read afterwards
    // Compared as text even when the query gives an integer. A value such as 11111 is five counts
    // of 1 side by side, not a number.
    const char* forventet;
};

// Two entries follow a chain of rules. Deleting faktura 1 cascades to its fakturalinje, and that
// deletion in turn empties timeregistrering.faktura_linje_id, giving 0 lines and then 111 for the
// three emptied references. Deleting kunde 1 keeps the invoice and the project with a NULL
// customer, 11, but removes the recurring invoice and through it its line, 00. Kunde 2 goes only
// after its tilbud, so the order of those two statements matters. In the konfigurasjon entry
// quote() turns NULL into the word NULL, since || with a NULL operand would make the whole text
// NULL.
const Regel kRegler[] = {
    {"bilag_sletting_tar_linjer_og_vedlegg", "DELETE FROM bilag WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM bilagslinje) || ',' || (SELECT COUNT(*) FROM vedlegg)", "0,0"},
    {"bilag_sletting_toemmer_referanser", "DELETE FROM bilag WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM kjorebok WHERE bilag_id IS NULL) || (SELECT COUNT(*) FROM avskrivning WHERE "
     "bilag_id IS NULL)"
     " || (SELECT COUNT(*) FROM periodisering WHERE bilag_id_opprinnelig IS NULL)"
     " || (SELECT COUNT(*) FROM periodisering_postering WHERE bilag_id IS NULL)"
     " || (SELECT COUNT(*) FROM ai_aktivitet WHERE ref_bilag_id IS NULL)",
     "11111"},
    {"konto_sletting_gjoer_linjer_kontoloese", "DELETE FROM konto WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM bilagslinje WHERE konto_id IS NULL) || ',' || (SELECT COUNT(*) FROM "
     "inngaaende_saldo_per_aar)",
     "1,0"},
    {"kunde_med_tilbud_kan_ikke_slettes", "DELETE FROM kunde WHERE id = 2", "FOREIGN KEY constraint failed",
     "SELECT COUNT(*) FROM kunde", "2"},
    {"kunde_sletting_beholder_fakturaer_og_prosjekter_sletter_maler", "DELETE FROM kunde WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM faktura WHERE kunde_id IS NULL) || (SELECT COUNT(*) FROM prosjekter WHERE kunde_id "
     "IS NULL)"
     " || ',' || (SELECT COUNT(*) FROM gjentakende_faktura) || (SELECT COUNT(*) FROM gjentakende_faktura_linje)",
     "11,00"},
    {"kunde_kan_slettes_naar_tilbudet_er_borte", "DELETE FROM tilbud WHERE id = 1; DELETE FROM kunde WHERE id = 2", "",
     "SELECT (SELECT COUNT(*) FROM tilbudslinje) || ',' || (SELECT COUNT(*) FROM kunde)", "0,1"},
    {"faktura_sletting", "DELETE FROM faktura WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM fakturalinje) || ',' || (SELECT COUNT(*) FROM timeregistrering WHERE "
     "faktura_linje_id IS NULL)"
     " || (SELECT COUNT(*) FROM tilbud WHERE konvertert_faktura_id IS NULL) || (SELECT COUNT(*) FROM ai_aktivitet "
     "WHERE ref_faktura_id IS NULL)",
     "0,111"},
    {"prosjekt_sletting_tar_timene_og_toemmer_koblinger", "DELETE FROM prosjekter WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM timeregistrering) || ',' || (SELECT COUNT(*) FROM bilag WHERE prosjekt_id IS NULL)"
     " || (SELECT COUNT(*) FROM faktura WHERE prosjekt_id IS NULL) || (SELECT COUNT(*) FROM tilbud WHERE prosjekt_id "
     "IS NULL)",
     "0,111"},
    {"eiendel_og_periodisering_tar_postene_sine",
     "DELETE FROM eiendel WHERE id = 1; DELETE FROM periodisering WHERE id = 1", "",
     "SELECT (SELECT COUNT(*) FROM avskrivning) || (SELECT COUNT(*) FROM periodisering_postering)", "00"},
    {"kjoring_og_fast_kostnad_toemmer_ai_referansene", "DELETE FROM kjorebok; DELETE FROM fast_kostnad", "",
     "SELECT ref_kjoring_id IS NULL AND ref_fast_kostnad_id IS NULL FROM ai_aktivitet", "1"},
    {"linje_med_ukjent_konto_avvises", "INSERT INTO bilagslinje (bilag_id, konto_id) VALUES (1, 99)",
     "FOREIGN KEY constraint failed", "SELECT COUNT(*) FROM bilagslinje", "2"},
    {"frekvens_utenfor_listen_avvises",
     "INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert)"
     " VALUES (1, 'X', 'ukentlig', 'd', 'd', 't', 't')",
     "CHECK constraint failed", "SELECT COUNT(*) FROM gjentakende_faktura", "1"},
    {"de_fire_frekvensene_godtas",
     "INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert) VALUES"
     " (1, 'a', 'manedlig', 'd', 'd', 't', 't'), (1, 'b', 'hver_andre_mnd', 'd', 'd', 't', 't'),"
     " (1, 'c', 'kvartalsvis', 'd', 'd', 't', 't'), (1, 'd', 'aarlig', 'd', 'd', 't', 't')",
     "", "SELECT COUNT(*) FROM gjentakende_faktura", "5"},
    {"kontonummer_er_unikt", "INSERT INTO konto (nummer, navn, klasse) VALUES (1920, 'Bank 2', 1)",
     "UNIQUE constraint failed: konto.nummer", "SELECT COUNT(*) FROM konto", "2"},
    {"bilagsnummer_er_unikt",
     "INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, opprettet) VALUES ('1-2025', 1, 2025, "
     "'d', 'b', 't')",
     "UNIQUE constraint failed: bilag.nummer", "SELECT COUNT(*) FROM bilag", "1"},
    {"kundenummer_er_unikt", "INSERT INTO kunde (nummer, opprettet) VALUES (1001, 't')",
     "UNIQUE constraint failed: kunde.nummer", "SELECT COUNT(*) FROM kunde", "2"},
    {"fakturanummer_er_unikt",
     "INSERT INTO faktura (nummer, fakturadato, forfallsdato, opprettet) VALUES (1001, 'd', 'd', 't')",
     "UNIQUE constraint failed: faktura.nummer", "SELECT COUNT(*) FROM faktura", "1"},
    {"tilbudsnummer_er_unikt",
     "INSERT INTO tilbud (nummer, kunde_id, tittel, dato, gyldig_til) VALUES (1, 1, 'T2', 'd', 'g')",
     "UNIQUE constraint failed: tilbud.nummer", "SELECT COUNT(*) FROM tilbud", "1"},
    {"en_inngaaende_saldo_per_konto_og_aar",
     "INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) VALUES (1, 2025, '20')", "UNIQUE constraint failed",
     "SELECT beloep FROM inngaaende_saldo_per_aar", "10"},
    {"en_avskrivning_per_periode",
     "INSERT INTO avskrivning (eiendel_id, periode_aar, periode_maaned, beloep, opprettet) VALUES (1, 2025, 0, '1', "
     "'t')",
     "UNIQUE constraint failed", "SELECT COUNT(*) FROM avskrivning", "1"},
    {"en_periodiseringspostering_per_maaned",
     "INSERT INTO periodisering_postering (periodisering_id, periode_aar, periode_maaned, beloep, opprettet)"
     " VALUES (1, 2025, 1, '1', 't')",
     "UNIQUE constraint failed", "SELECT COUNT(*) FROM periodisering_postering", "1"},
    {"rute_tilbake_er_en_egen_rad", "INSERT INTO kjorebok_rute_cache VALUES ('B', 'A', '10', 't')", "",
     "SELECT COUNT(*) FROM kjorebok_rute_cache", "2"},
    {"samme_rute_to_ganger_avvises", "INSERT INTO kjorebok_rute_cache VALUES ('A', 'B', '11', 't')",
     "UNIQUE constraint failed", "SELECT km FROM kjorebok_rute_cache", "10"},
    {"samme_adresse_to_ganger_avvises",
     "INSERT INTO kjorebok_lagrede_adresser (adresse, sist_brukt) VALUES ('Storgata 1', 't')",
     "UNIQUE constraint failed", "SELECT COUNT(*) FROM kjorebok_lagrede_adresser", "1"},
    {"adresser_som_bare_skiller_seg_i_store_bokstaver_er_to",
     "INSERT INTO kjorebok_lagrede_adresser (adresse, sist_brukt) VALUES ('STORGATA 1', 't')", "",
     "SELECT COUNT(*) FROM kjorebok_lagrede_adresser", "2"},
    {"id_brukes_ikke_om_igjen_etter_sletting_av_hoeyeste",
     "DELETE FROM konto WHERE id = 2; INSERT INTO konto (nummer, navn, klasse) VALUES (3001, 'Ny', 3)", "",
     "SELECT MAX(id) FROM konto", "3"},
    {"fakturaens_bilagsnummer_er_ingen_fremmednoekkel", "UPDATE faktura SET bilagsnummer = '99-2025' WHERE id = 1", "",
     "SELECT bilagsnummer FROM faktura", "99-2025"},
    {"timer_som_tekst_lagres_som_tall",
     "INSERT INTO timeregistrering (id, prosjekt_id, dato, timer) VALUES (2, 1, 'd', '2.50')", "",
     "SELECT typeof(timer) || ' ' || timer FROM timeregistrering WHERE id = 2", "real 2.5"},
    {"tilbud_uten_opprettet_faar_utc_tid_i_sqlite_format",
     "INSERT INTO tilbud (id, nummer, kunde_id, tittel, dato, gyldig_til) VALUES (2, 2, 1, 'T', 'd', 'g')", "",
     "SELECT opprettet GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
     " AND abs(strftime('%s', opprettet) - strftime('%s', 'now')) < 60 FROM tilbud WHERE id = 2",
     "1"},
    {"konfigurasjon_med_bare_siste_endret_faar_alle_standardverdier",
     "INSERT INTO konfigurasjon (siste_endret) VALUES ('t')", "",
     "SELECT quote(logo_data) || '|' || primaerfarge_hex || '|' || sekundaerfarge_hex || '|' || faktura_header_tekst "
     "|| '|'"
     " || faktura_footer_tekst || '|' || betalingsbetingelser || '|' || fakturanummer_start || '|'"
     " || standard_betalingsfrist_dager || '|' || vis_rapporter || vis_bokforing || krev_godkjenning_fakturaer || '|'"
     " || admin_pin_hash || '|' || synlige_seksjoner || '|' || onboarding_fullfort || '|' || bransje || '|'"
     " || quote(standard_epost_tekst) FROM konfigurasjon",
     "NULL|#0066CC|#5856D6|||Ved forsinket betaling påløper forsinkelsesrente etter "
     "forsinkelsesrenteloven.|1001|14|110||"
     "[\"dashboard\",\"fakturering\",\"kunder\",\"rapporter\",\"innstillinger\"]|0|annet|NULL"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Regel. Without it a failure would show the struct as raw bytes instead of the rule's name.
void PrintTo(const Regel& r, std::ostream* os) { *os << r.navn; }

// Holds no database of its own; the test body makes one, so nothing a rule deletes or inserts can
// reach the next rule.
class SkjemaRegel : public ::testing::TestWithParam<Regel> {};

}  // namespace

// Runs once per entry of kRegler. The action comes first, with or without an expected error, and
// the state is read afterwards in either case, so a refused statement is also shown to have left
// the rows as they were: the second konto 1920 is rejected and the count stays at 2.
TEST_P(SkjemaRegel, Holder) {
    const Regel& r = GetParam();
    TempDb tdb;
    auto& db = tdb.db();
    // Must come before the action, and all of it must succeed; an SqlFeil here leaves the test
    // body and fails the rule before its own SQL has run.
    db.kjorSkript(kGrunnlag);
    // Looks at the first character, so an empty string selects the branch that must succeed. The
    // pointer itself may not be null.
    if (*r.feil) {
        try {
            db.kjorSkript(r.handling);
            // Does not end the test, so the query below still runs and shows what the statement
            // changed when it should have been refused.
            ADD_FAILURE() << "skulle feile med " << r.feil;
        } catch (const SqlFeil& e) {
            // Searches anywhere in the message and prints the full text on a mismatch, so a
            // statement refused for another reason than the expected one is seen at once.
            EXPECT_NE(std::string(e.what()).find(r.feil), std::string::npos) << e.what();
        }
    } else {
        // Needs no try: an exception that leaves the body is reported by GoogleTest as a failure
        // of this rule.
        db.kjorSkript(r.handling);
    }
    auto rad = db.hentEn(r.sjekk);
    // ASSERT rather than EXPECT, because the next line dereferences the row and must not be
    // reached without one.
    ASSERT_TRUE(rad);
    // The value is fetched by column name, and an expression without an alias is named by SQLite
    // itself. Taking the name from the row spares each sjekk query an alias.
    EXPECT_EQ(rad->tekst(rad->kolonner()[0]), r.forventet);
    EXPECT_TRUE(db.hent("PRAGMA foreign_key_check").empty());
}

// The lambda supplies the suffix of the test name, so one rule can be picked with a filter such as
// Skjema/SkjemaRegel.Holder/faktura_sletting. Without it the cases would be numbered, and a new
// entry in the middle would shift the numbers after it.
INSTANTIATE_TEST_SUITE_P(Skjema, SkjemaRegel, ::testing::ValuesIn(kRegler),
                         [](const ::testing::TestParamInfo<Regel>& i) { return std::string(i.param.navn); });
