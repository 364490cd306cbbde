// The schema after the last migration: every column, reference and index, and the rules the
// rest of the program relies on (cascades, SET NULL, RESTRICT, CHECK, UNIQUE, AUTOINCREMENT).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/Migrasjoner.h"
#include "support/TempDb.h"

using namespace brakvo::db;
using brakvo::test::TempDb;

namespace {

// name TYPE [pk] [nn] [=default], in column order.
const std::map<std::string, std::string> kKolonner = {
    {"ai_aktivitet",
     "id INTEGER pk | type TEXT nn | status TEXT nn ='venter_bruker' | tittel TEXT nn | detalj TEXT nn ='' | "
     "ref_bilag_id INTEGER | ref_faktura_id INTEGER | kilde TEXT nn ='ai' | opprettet TEXT nn | behandlet_tidspunkt "
     "TEXT | ref_kjoring_id INTEGER | ref_fast_kostnad_id INTEGER"},
    {"avskrivning",
     "id INTEGER pk | eiendel_id INTEGER nn | periode_aar INTEGER nn | periode_maaned INTEGER nn | beloep TEXT nn | "
     "bilag_id INTEGER | opprettet TEXT nn"},
    {"bilag",
     "id INTEGER pk | nummer TEXT nn | sekvensnummer INTEGER nn | regnskapsaar INTEGER nn | dato TEXT nn | beskrivelse "
     "TEXT nn | postert INTEGER nn =0 | postert_tidspunkt TEXT | reversering_av TEXT | opprettet TEXT nn | "
     "slettet_tidspunkt TEXT | er_demo INTEGER nn =0 | prosjekt_id INTEGER"},
    {"bilagslinje",
     "id INTEGER pk | bilag_id INTEGER nn | konto_id INTEGER | debet TEXT nn ='0' | kredit TEXT nn ='0' | beskrivelse "
     "TEXT nn ='' | mva_kode INTEGER nn =0"},
    {"eiendel",
     "id INTEGER pk | navn TEXT nn | leverandor TEXT nn ='' | kjop_dato TEXT nn | kjop_beloep TEXT nn ='0' | "
     "levetid_aar INTEGER nn =5 | avskrivnings_metode TEXT nn ='lineaer' | konto_eiendel INTEGER nn =1230 | "
     "konto_avskrivning INTEGER nn =6020 | aktiv INTEGER nn =1 | notater TEXT nn ='' | opprettet TEXT nn"},
    {"faktura",
     "id INTEGER pk | nummer INTEGER nn | kunde_id INTEGER | fakturadato TEXT nn | forfallsdato TEXT nn | status TEXT "
     "nn ='kladd' | vaar_referanse TEXT nn ='' | deres_referanse TEXT nn ='' | kid TEXT nn ='' | notat TEXT nn ='' | "
     "intern_notat TEXT nn ='' | sendt_tidspunkt TEXT | bilagsnummer TEXT | opprettet TEXT nn | er_demo INTEGER nn =0 "
     "| prosjekt_id INTEGER | reverse_charge INTEGER nn =0 | epost_sendt_tidspunkt TEXT"},
    {"fakturalinje",
     "id INTEGER pk | faktura_id INTEGER nn | beskrivelse TEXT nn ='' | antall TEXT nn ='1' | enhet TEXT nn ='stk' | "
     "pris_per_enhet TEXT nn ='0' | mva_sats TEXT nn ='0' | rabatt_prosent TEXT nn ='0'"},
    {"fast_kostnad",
     "id INTEGER pk | navn TEXT nn | leverandor TEXT nn ='' | beloep TEXT nn ='0' | mva_sats TEXT nn ='0' | konto_nr "
     "INTEGER nn | motkonto_nr INTEGER nn =1920 | frekvens TEXT nn ='manedlig' | neste_forfall TEXT nn | aktiv INTEGER "
     "nn =1 | notater TEXT nn ='' | opprettet TEXT nn | standard_kvittering_data BLOB | standard_kvittering_filnavn "
     "TEXT nn ='' | standard_kvittering_mime TEXT nn =''"},
    {"firma",
     "id INTEGER pk | navn TEXT nn ='' | organisasjonsnummer TEXT nn ='' | adresse TEXT nn ='' | postnummer TEXT nn "
     "='' | poststed TEXT nn ='' | epost TEXT nn ='' | telefon TEXT nn ='' | bankkonto TEXT nn ='' | mva_registrert "
     "INTEGER nn =0 | regnskapsaar_start TEXT nn | google_maps_api_key TEXT nn =''"},
    {"gjentakende_faktura",
     "id INTEGER pk | kunde_id INTEGER nn | navn TEXT nn | frekvens TEXT nn | start_dato TEXT nn | slutt_dato TEXT | "
     "neste_dato TEXT nn | forfallsdager INTEGER nn =14 | aktiv INTEGER nn =1 | vaar_referanse TEXT nn ='' | "
     "deres_referanse TEXT nn ='' | notat TEXT nn ='' | intern_notat TEXT nn ='' | siste_generert TEXT | "
     "antall_genererte INTEGER nn =0 | opprettet TEXT nn | oppdatert TEXT nn"},
    {"gjentakende_faktura_linje",
     "id INTEGER pk | gjentakende_faktura_id INTEGER nn | rekkefolge INTEGER nn =0 | beskrivelse TEXT nn ='' | antall "
     "TEXT nn ='1' | enhet TEXT nn ='stk' | pris_per_enhet TEXT nn ='0' | mva_sats TEXT nn ='0' | rabatt_prosent TEXT "
     "nn ='0'"},
    {"inngaaende_saldo_per_aar",
     "konto_id INTEGER pk nn | aar INTEGER pk nn | beloep TEXT nn ='0' | kilde TEXT nn ='lagt_inn'"},
    {"kjorebok",
     "id INTEGER pk | dato TEXT nn | fra TEXT nn ='' | til TEXT nn ='' | formal TEXT nn ='' | kilometer TEXT nn ='0' | "
     "sats TEXT nn ='3.50' | beloep TEXT nn ='0' | bilag_id INTEGER | opprettet TEXT nn"},
    {"kjorebok_lagrede_adresser", "id INTEGER pk | adresse TEXT nn | antall_bruk INTEGER nn =1 | sist_brukt TEXT nn"},
    {"kjorebok_rute_cache", "fra TEXT pk nn | til TEXT pk nn | km TEXT nn | sist_oppdatert TEXT nn"},
    {"konfigurasjon",
     "id INTEGER pk | logo_data BLOB | primaerfarge_hex TEXT nn ='#0066CC' | sekundaerfarge_hex TEXT nn ='#5856D6' | "
     "faktura_header_tekst TEXT nn ='' | faktura_footer_tekst TEXT nn ='' | betalingsbetingelser TEXT nn ='Ved "
     "forsinket betaling påløper forsinkelsesrente etter forsinkelsesrenteloven.' | fakturanummer_start INTEGER nn "
     "=1001 | standard_betalingsfrist_dager INTEGER nn =14 | vis_rapporter INTEGER nn =1 | vis_bokforing INTEGER nn =1 "
     "| krev_godkjenning_fakturaer INTEGER nn =0 | admin_pin_hash TEXT nn ='' | siste_endret TEXT nn | "
     "synlige_seksjoner TEXT nn ='[\"dashboard\",\"fakturering\",\"kunder\",\"rapporter\",\"innstillinger\"]' | "
     "onboarding_fullfort INTEGER nn =0 | bransje TEXT nn ='annet' | standard_epost_tekst TEXT"},
    {"konto",
     "id INTEGER pk | nummer INTEGER nn | navn TEXT nn | klasse INTEGER nn | mva_kode INTEGER nn =0 | inngaaende_saldo "
     "TEXT nn ='0' | aktiv INTEGER nn =1"},
    {"kontosum_per_aar",
     "konto_id INTEGER pk nn | aar INTEGER pk nn | debet_kr INTEGER nn =0 | debet_brok INTEGER nn =0 | kredit_kr "
     "INTEGER nn =0 | kredit_brok INTEGER nn =0 | antall INTEGER nn =0 | uleste INTEGER nn =0"},
    {"kunde",
     "id INTEGER pk | nummer INTEGER nn | navn TEXT nn ='' | organisasjonsnummer TEXT nn ='' | adresse TEXT nn ='' | "
     "postnummer TEXT nn ='' | poststed TEXT nn ='' | land TEXT nn ='Norge' | epost TEXT nn ='' | telefon TEXT nn ='' "
     "| kontaktperson TEXT nn ='' | betalingsfrist_dager INTEGER nn =14 | notater TEXT nn ='' | opprettet TEXT nn | "
     "er_demo INTEGER nn =0"},
    {"periodisering",
     "id INTEGER pk | navn TEXT nn | total_beloep TEXT nn ='0' | konto_kostnad INTEGER nn | konto_forskudd INTEGER nn "
     "=1740 | start_dato TEXT nn | antall_maaneder INTEGER nn =12 | bilag_id_opprinnelig INTEGER | aktiv INTEGER nn =1 "
     "| notater TEXT nn ='' | opprettet TEXT nn"},
    {"periodisering_postering",
     "id INTEGER pk | periodisering_id INTEGER nn | periode_aar INTEGER nn | periode_maaned INTEGER nn | beloep TEXT "
     "nn | bilag_id INTEGER | opprettet TEXT nn"},
    {"prosjekter",
     "id INTEGER pk | navn TEXT nn | kunde_id INTEGER | status TEXT nn ='aktiv' | start_dato TEXT | slutt_dato TEXT | "
     "estimert_pris_kr REAL | notat TEXT nn ='' | opprettet TEXT nn =datetime('now') | standard_timepris_kr REAL"},
    {"tilbud",
     "id INTEGER pk | nummer INTEGER nn | kunde_id INTEGER nn | prosjekt_id INTEGER | tittel TEXT nn | beskrivelse "
     "TEXT nn ='' | dato TEXT nn | gyldig_til TEXT nn | status TEXT nn ='kladd' | sendt_tidspunkt TEXT | "
     "akseptert_tidspunkt TEXT | konvertert_faktura_id INTEGER | notat TEXT nn ='' | opprettet TEXT nn "
     "=datetime('now')"},
    {"tilbudslinje",
     "id INTEGER pk | tilbud_id INTEGER nn | beskrivelse TEXT nn | antall REAL nn =1 | enhet TEXT nn ='stk' | "
     "pris_per_enhet REAL nn =0 | mva_sats REAL nn =0 | rabatt_prosent REAL nn =0 | sortering INTEGER nn =0"},
    {"timeregistrering",
     "id INTEGER pk | prosjekt_id INTEGER nn | dato TEXT nn | timer REAL nn | beskrivelse TEXT nn ='' | timepris_kr "
     "REAL nn =0 | fakturafri INTEGER nn =0 | fakturert INTEGER nn =0 | faktura_linje_id INTEGER | opprettet TEXT nn "
     "=datetime('now')"},
    {"vedlegg",
     "id INTEGER pk | bilag_id INTEGER nn | filnavn TEXT nn | data BLOB nn | mime_type TEXT nn | notat TEXT nn ='' | "
     "lagt_til TEXT nn | sha256 TEXT"},
};
// Each line is child table and column, parent table and column, and the delete rule as SQLite
// words it. The comparison is by position, so a new reference must be put where the query sorts
// it: by child table, then by column, as ref_fast_kostnad_id before ref_kjoring_id. RESTRICT
// stands once, at tilbud.kunde_id, and is what stops a customer with an offer from being deleted.
// kontosum_per_aar has a konto_id but no line here, so declaring a reference on it would make the
// test fail until a line is added.
const std::vector<std::string> kReferanser = {
    "ai_aktivitet.ref_bilag_id -> bilag.id SET NULL",
    "ai_aktivitet.ref_faktura_id -> faktura.id SET NULL",
    "ai_aktivitet.ref_fast_kostnad_id -> fast_kostnad.id SET NULL",
    "ai_aktivitet.ref_kjoring_id -> kjorebok.id SET NULL",
    "avskrivning.bilag_id -> bilag.id SET NULL",
    "avskrivning.eiendel_id -> eiendel.id CASCADE",
    "bilag.prosjekt_id -> prosjekter.id SET NULL",
    "bilagslinje.bilag_id -> bilag.id CASCADE",
    "bilagslinje.konto_id -> konto.id SET NULL",
    "faktura.kunde_id -> kunde.id SET NULL",
    "faktura.prosjekt_id -> prosjekter.id SET NULL",
    "fakturalinje.faktura_id -> faktura.id CASCADE",
    "gjentakende_faktura.kunde_id -> kunde.id CASCADE",
    "gjentakende_faktura_linje.gjentakende_faktura_id -> gjentakende_faktura.id CASCADE",
    "inngaaende_saldo_per_aar.konto_id -> konto.id CASCADE",
    "kjorebok.bilag_id -> bilag.id SET NULL",
    "periodisering.bilag_id_opprinnelig -> bilag.id SET NULL",
    "periodisering_postering.bilag_id -> bilag.id SET NULL",
    "periodisering_postering.periodisering_id -> periodisering.id CASCADE",
    "prosjekter.kunde_id -> kunde.id SET NULL",
    "tilbud.konvertert_faktura_id -> faktura.id SET NULL",
    "tilbud.kunde_id -> kunde.id RESTRICT",
    "tilbud.prosjekt_id -> prosjekter.id SET NULL",
    "tilbudslinje.tilbud_id -> tilbud.id CASCADE",
    "timeregistrering.faktura_linje_id -> fakturalinje.id SET NULL",
    "timeregistrering.prosjekt_id -> prosjekter.id CASCADE",
    "vedlegg.bilag_id -> bilag.id CASCADE",
};
// The migrations' indexes and the four the core adds as it loads the file for its own reads.
const std::vector<std::string> kIndekser = {
    "idx_ai_aktivitet_opprettet ON ai_aktivitet(opprettet,id)",
    "idx_ai_aktivitet_status ON ai_aktivitet(status)",
    "idx_avskrivning_eiendel ON avskrivning(eiendel_id)",
    "sqlite_autoindex_avskrivning_1 ON avskrivning(eiendel_id,periode_aar,periode_maaned) UNIQUE",
    "idx_bilag_aar ON bilag(regnskapsaar)",
    "idx_bilag_aar_sekvens ON bilag(regnskapsaar,sekvensnummer) WHERE",
    "idx_bilag_dato ON bilag(dato)",
    "idx_bilag_postert ON bilag(postert)",
    "idx_bilag_prosjekt ON bilag(prosjekt_id)",
    "idx_bilag_slettet ON bilag(slettet_tidspunkt)",
    "idx_bilag_telte ON bilag(regnskapsaar,dato,sekvensnummer) WHERE",
    "sqlite_autoindex_bilag_1 ON bilag(nummer) UNIQUE",
    "idx_bilagslinje_bilag ON bilagslinje(bilag_id)",
    "idx_bilagslinje_konto_beloep ON bilagslinje(konto_id,bilag_id,debet,kredit)",
    "idx_eiendel_aktiv ON eiendel(aktiv)",
    "idx_faktura_kunde ON faktura(kunde_id)",
    "idx_faktura_prosjekt ON faktura(prosjekt_id)",
    "idx_faktura_reverse_charge ON faktura(reverse_charge)",
    "idx_faktura_status ON faktura(status)",
    "sqlite_autoindex_faktura_1 ON faktura(nummer) UNIQUE",
    "idx_fakturalinje_faktura ON fakturalinje(faktura_id)",
    "idx_fast_kostnad_aktiv ON fast_kostnad(aktiv)",
    "idx_fast_kostnad_forfall ON fast_kostnad(neste_forfall)",
    "idx_gjentakende_faktura_kunde ON gjentakende_faktura(kunde_id)",
    "idx_gjentakende_faktura_neste ON gjentakende_faktura(neste_dato) WHERE",
    "idx_gjentakende_faktura_linje_mal ON gjentakende_faktura_linje(gjentakende_faktura_id)",
    "idx_ib_per_aar_aar ON inngaaende_saldo_per_aar(aar)",
    "sqlite_autoindex_inngaaende_saldo_per_aar_1 ON inngaaende_saldo_per_aar(konto_id,aar) UNIQUE",
    "idx_kjorebok_bilag ON kjorebok(bilag_id)",
    "idx_kjorebok_dato ON kjorebok(dato)",
    "sqlite_autoindex_kjorebok_lagrede_adresser_1 ON kjorebok_lagrede_adresser(adresse) UNIQUE",
    "sqlite_autoindex_kjorebok_rute_cache_1 ON kjorebok_rute_cache(fra,til) UNIQUE",
    "idx_konto_klasse ON konto(klasse)",
    "idx_konto_nummer ON konto(nummer)",
    "sqlite_autoindex_konto_1 ON konto(nummer) UNIQUE",
    "sqlite_autoindex_kontosum_per_aar_1 ON kontosum_per_aar(konto_id,aar) UNIQUE",
    "idx_kunde_navn ON kunde(navn)",
    "sqlite_autoindex_kunde_1 ON kunde(nummer) UNIQUE",
    "idx_periodisering_aktiv ON periodisering(aktiv)",
    "idx_periodisering_postering_pid ON periodisering_postering(periodisering_id)",
    "sqlite_autoindex_periodisering_postering_1 ON "
    "periodisering_postering(periodisering_id,periode_aar,periode_maaned) UNIQUE",
    "idx_prosjekter_kunde ON prosjekter(kunde_id)",
    "idx_prosjekter_status ON prosjekter(status)",
    "idx_tilbud_kunde ON tilbud(kunde_id)",
    "idx_tilbud_nummer ON tilbud(nummer)",
    "idx_tilbud_prosjekt ON tilbud(prosjekt_id)",
    "idx_tilbud_status ON tilbud(status)",
    "sqlite_autoindex_tilbud_1 ON tilbud(nummer) UNIQUE",
    "idx_tilbudslinje_tilbud ON tilbudslinje(tilbud_id)",
    "idx_timer_dato ON timeregistrering(dato)",
    "idx_timer_fakturafri ON timeregistrering(fakturafri)",
    "idx_timer_fakturert ON timeregistrering(fakturert)",
    "idx_timer_prosjekt ON timeregistrering(prosjekt_id)",
    "idx_vedlegg_bilag ON vedlegg(bilag_id)",
    "idx_vedlegg_sha256 ON vedlegg(sha256)",
};

// Returns the first column of each row as text, in the order the query gives them and with
// duplicates kept. Callers compare the result with a vector, element by element, so their SQL
// needs an ORDER BY that matches the expected list.
std::vector<std::string> tekster(Tilkobling& db, const std::string& sql) {
    std::vector<std::string> ut;
    // Looks the column up by the name the row itself reports, so the long concatenated expressions
    // of the callers need no alias.
    for (const auto& r : db.hent(sql)) ut.push_back(r.tekst(r.kolonner()[0]));
    return ut;
}

// A condition to paste into a query that calls sqlite_master m and binds the name of the
// migrations table as $1. The underscore is escaped because a bare one in LIKE matches any
// character. The sqlite_ names have to go because AUTOINCREMENT makes SQLite keep a table of its
// own, sqlite_sequence, which is no part of the declared schema.
const char* kEgneTabeller = "m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.name <> $1";

}  // namespace

// Renders the live schema in the notation of kKolonner, one text per table, and compares in both
// directions. A column that is added, dropped, moved, retyped or given another default changes the
// text of its table. For example konto.aktiv, an INTEGER that is NOT NULL with default 1, becomes
// aktiv INTEGER nn =1. A migration that alters a table therefore needs its entry in kKolonner
// altered with it.
TEST(Skjema, EveryTableHasExactlyItsColumnsTypesDefaultsAndKeys) {
    TempDb tdb;
    std::map<std::string, std::string> faktisk;
    for (const auto& r : tdb.db().hent(
             std::string(
                 "SELECT m.name AS tabell, group_concat(p.name || ' ' || p.type || "
                 "CASE WHEN p.pk > 0 THEN ' pk' ELSE '' END || CASE WHEN p.\"notnull\" THEN ' nn' ELSE '' END || "
                 "CASE WHEN p.dflt_value IS NOT NULL THEN ' =' || p.dflt_value ELSE '' END, ' | ') AS kolonner "
                 "FROM sqlite_master m, pragma_table_xinfo(m.name) p WHERE ") +
                 kEgneTabeller + " GROUP BY m.name",
             {std::string(kMigrasjonsTabell)}))
        faktisk[r.tekst("tabell")] = r.tekst("kolonner");
    // Has to be checked before the loop below, whose faktisk[tabell] inserts an empty entry for a
    // table that is not there and so changes the size.
    EXPECT_EQ(faktisk.size(), 26u);
    // A missing table yields an empty text here, which differs from the expected columns and fails
    // under the table's name.
    for (const auto& [tabell, kolonner] : kKolonner) EXPECT_EQ(faktisk[tabell], kolonner) << tabell;
    // The other direction: finds tables the database has and kKolonner lacks. Entries inserted by
    // the loop above cannot trip it, since their names come from kKolonner.
    for (const auto& [tabell, _] : faktisk) EXPECT_TRUE(kKolonner.count(tabell)) << "uventet tabell " << tabell;
}

// Checks the declarations, while the SkjemaRegel cases check what a deletion actually does. A
// changed delete rule shows up here even for a reference that has no case of its own there.
TEST(Skjema, ReferencesAndTheirDeleteRules) {
    TempDb tdb;
    EXPECT_EQ(tekster(tdb.db(),
                      "SELECT m.name || '.' || f.\"from\" || ' -> ' || f.\"table\" || '.' || f.\"to\" || ' ' || "
                      "f.on_delete FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                      "WHERE m.type = 'table' ORDER BY m.name, f.\"from\""),
              kReferanser);
}

// Compares name, table, columns in index order, uniqueness and whether the index is partial. The
// sqlite_autoindex names are made by SQLite for UNIQUE constraints and for primary keys that are
// not a plain INTEGER PRIMARY KEY, which is why the pair key of kjorebok_rute_cache has one and
// the id columns have none. konto.nummer is listed twice, once for its constraint and once for
// idx_konto_nummer.
TEST(Skjema, IndexesIncludingUniqueConstraintsAndThePartialIndex) {
    TempDb tdb;
    EXPECT_EQ(tekster(tdb.db(),
                      std::string("SELECT i.name || ' ON ' || m.name || '(' || (SELECT group_concat(c.name, ',') "
                                  "FROM pragma_index_info(i.name) c) || ')' || CASE WHEN i.\"unique\" THEN ' UNIQUE' "
                                  "ELSE '' END || CASE WHEN i.partial THEN ' WHERE' ELSE '' END "
                                  "FROM sqlite_master m, pragma_index_list(m.name) i WHERE m.type = 'table' AND "
                                  "m.name NOT LIKE '\\_%' ESCAPE '\\' ORDER BY m.name, i.name")),
              kIndekser);
    // The list above tells only that an index is partial, not on what condition. The condition is
    // found in the CREATE INDEX text that sqlite_master keeps.
    auto delvis = tdb.db().hentEn("SELECT sql FROM sqlite_master WHERE name = 'idx_gjentakende_faktura_neste'");
    // A plain text search, so the spacing around the equals sign in the migration counts.
    EXPECT_NE(delvis->tekst("sql").find("WHERE aktiv = 1"), std::string::npos);
}

// AUTOINCREMENT keeps SQLite from giving a deleted row's id to a new one, even when the deleted id
// was the highest: with konto 2 gone the next konto is 3. Without the keyword a plain INTEGER
// PRIMARY KEY would hand out 2 again, and an id kept elsewhere could come to mean another row.
TEST(Skjema, EveryTableWithAnIdNumbersItWithAutoincrement) {
    TempDb tdb;
    int medId = 0;
    for (const auto& r : tdb.db().hent(std::string("SELECT m.name, m.sql FROM sqlite_master m WHERE ") + kEgneTabeller +
                                           " AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) WHERE name = 'id')",
                                       {std::string(kMigrasjonsTabell)})) {
        ++medId;
        // The match is on the exact spelling, so a migration must write the id column in this case
        // and spacing, with nothing between the words. The table name is printed to show which one
        // differs.
        EXPECT_NE(r.tekst("sql").find("id INTEGER PRIMARY KEY AUTOINCREMENT"), std::string::npos) << r.tekst("name");
    }
    // Guards against the query finding too few tables, in which case the loop would pass without
    // checking them. Of the 26 tables in kKolonner, three have a pair of columns as key and no id:
    // inngaaende_saldo_per_aar, kjorebok_rute_cache and kontosum_per_aar. A new table with an id
    // raises this number and the 26 above by one each.
    EXPECT_EQ(medId, 23);  // all but inngaaende_saldo_per_aar and kjorebok_rute_cache
}
