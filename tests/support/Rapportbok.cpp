/*
 * Fills a database with a small, fixed set of books in which nearly every voucher tests a
 * different rule a report must follow. The script first replaces the chart of accounts, then adds
 * company, customers, vouchers and lines, since the lines look up accounts and vouchers by number.
 * Afterwards one description is swapped for the long text from langTekst, and the account ids are
 * read back for the caller. Expected report figures depend on these rows, so a changed amount or
 * date here moves them.
 */
#include "support/Rapportbok.h"

namespace brakvo::test {

// Awkward text for anything that escapes, wraps or cuts a description: markup characters, both
// kinds of quotes, a line break, a tab, a control character and letters of two bytes.
std::string langTekst() {
    // The hex escape ends after 01 because the s that follows is no hex digit.
    std::string t = "Kjøp av <varer> & \"tjenester\" fra O'Neill\nlinje to\tmed tab og \x01styretegn ";
    while (t.size() < 300) t += "æøå ";
    return t;
}

// Expects a database with the schema in place. The existing accounts are deleted, so the map
// returned holds just the eleven inserted here.
Rapportbok fyllRapportbok(db::Tilkobling& db) {
    // Voucher 7 is unposted, 8 is in the bin, 4 reverses 2, and 1-2024 belongs to 2024 though
    // dated in 2025. Voucher 2 has no posting time, 6 has a line of zero, and 9 uses an inactive
    // account. Voucher 5 has three decimals and still balances: 1234.565 + 308.64 = 1543.205.
    // Counting the posted 2025 vouchers outside the bin, account 1920 goes from 10000 to 5556.795.
    // The temporary tables k and b turn readable numbers into row ids for the lines.
    db.kjorSkript(R"(
        DELETE FROM konto;
        INSERT INTO firma (navn, organisasjonsnummer, adresse, postnummer, poststed, epost, telefon, bankkonto,
                           regnskapsaar_start)
          VALUES ('Olsen & Sønn AS/avd. 2', '912345678', 'Storgata 1', '0150', 'Oslo', 'post@olsen.no',
                  '22 33 44 55', '1234.56.78903', '2025-01-01');
        INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo, aktiv) VALUES
          (1500, 'Kundefordringer', 1, '0', 1), (1920, 'Bank: drift/sparing', 1, '10000', 1),
          (2050, 'Annen egenkapital', 2, '-10000', 1), (2700, 'Utgående MVA', 2, '0', 1),
          (2710, 'Inngående MVA', 2, '0', 1), (3000, 'Salgsinntekt', 3, '0', 1), (4300, 'Varekjøp', 4, '0', 1),
          (5000, 'Lønn', 5, '0', 0), (6300, 'Leie lokale', 6, '0', 1), (7140, 'Reisekostnad', 7, '0', 1),
          (8040, 'Renteinntekt', 8, '0', 1);
        INSERT INTO kunde (nummer, navn, organisasjonsnummer, adresse, postnummer, poststed, opprettet) VALUES
          (1001, 'Olsen & Sønn AS', '987654321', 'Kirkeveien 2', '7010', 'Trondheim', '2025-01-01T00:00:00.000Z'),
          (1002, 'Kari Nordmann', '', 'Bakken 3', '5003', 'Bergen', '2025-01-01T00:00:00.000Z');
        INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet,
                           postert_tidspunkt, reversering_av, slettet_tidspunkt) VALUES
          ('1-2025', 1, 2025, '2025-01-10', 'Salg faktura 1001', 1, '2025-01-10T09:00:00.000Z', '2025-01-10T09:05:00.000Z', NULL, NULL),
          ('2-2025', 2, 2025, '2025-02-01', 'Husleie februar', 1, '2025-02-01T09:00:00.000Z', NULL, NULL, NULL),
          ('3-2025', 3, 2025, '2025-02-15', 'Kreditnota 1002', 1, '2025-02-15T09:00:00.000Z', '2025-02-16T09:00:00.000Z', NULL, NULL),
          ('4-2025', 4, 2025, '2025-03-01', 'Reversering av 2-2025', 1, '2025-03-01T09:00:00.000Z', '2025-03-01T09:00:00.000Z', '2-2025', NULL),
          ('5-2025', 5, 2025, '2025-03-05', 'LANG', 1, '2025-03-05T09:00:00.000Z', '2025-03-05T09:00:00.000Z', NULL, NULL),
          ('6-2025', 6, 2025, '2025-03-06', 'Renter', 1, '2025-03-06T09:00:00.000Z', '2025-03-06T09:00:00.000Z', NULL, NULL),
          ('7-2025', 7, 2025, '2025-03-07', 'Kladd', 0, '2025-03-07T09:00:00.000Z', NULL, NULL, NULL),
          ('8-2025', 8, 2025, '2025-03-08', 'I papirkurven', 1, '2025-03-08T09:00:00.000Z', '2025-03-08T09:00:00.000Z', NULL, '2025-03-09T09:00:00.000Z'),
          ('9-2025', 9, 2025, '2025-04-30', 'Lønn april', 1, '2025-04-30T09:00:00.000Z', '2025-04-30T09:00:00.000Z', NULL, NULL),
          ('1-2024', 1, 2024, '2025-01-05', 'Fjorårets bilag', 1, '2025-01-05T09:00:00.000Z', '2025-01-05T09:00:00.000Z', NULL, NULL);
        CREATE TEMP TABLE k AS SELECT nummer, id FROM konto;
        CREATE TEMP TABLE b AS SELECT nummer, id FROM bilag;
        INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse, mva_kode)
          SELECT (SELECT id FROM b WHERE nummer = l.bilag), (SELECT id FROM k WHERE nummer = l.konto),
                 l.debet, l.kredit, l.tekst, l.mva FROM (
            SELECT '1-2025' AS bilag, 1500 AS konto, '1250' AS debet, '0' AS kredit, 'Faktura 1001' AS tekst, 0 AS mva
            UNION ALL SELECT '1-2025', 3000, '0', '1000', '', 3
            UNION ALL SELECT '1-2025', 2700, '0', '250', '', 0
            UNION ALL SELECT '2-2025', 6300, '8000', '0', 'Februar', 0
            UNION ALL SELECT '2-2025', 1920, '0', '8000', '', 0
            UNION ALL SELECT '3-2025', 3000, '200', '0', '', 3
            UNION ALL SELECT '3-2025', 2700, '50', '0', '', 0
            UNION ALL SELECT '3-2025', 1500, '0', '250', '', 0
            UNION ALL SELECT '4-2025', 1920, '8000', '0', '', 0
            UNION ALL SELECT '4-2025', 6300, '0', '8000', '', 0
            UNION ALL SELECT '5-2025', 4300, '1234.565', '0', '', 1
            UNION ALL SELECT '5-2025', 2710, '308.64', '0', '', 0
            UNION ALL SELECT '5-2025', 1920, '0', '1543.205', '', 0
            UNION ALL SELECT '6-2025', 7140, '0', '0', 'Nullinje', 0
            UNION ALL SELECT '6-2025', 1920, '100', '0', '', 0
            UNION ALL SELECT '6-2025', 8040, '0', '100', '', 0
            UNION ALL SELECT '7-2025', 6300, '999', '0', '', 0
            UNION ALL SELECT '7-2025', 1920, '0', '999', '', 0
            UNION ALL SELECT '8-2025', 6300, '777', '0', '', 0
            UNION ALL SELECT '8-2025', 1920, '0', '777', '', 0
            UNION ALL SELECT '9-2025', 5000, '3000', '0', '', 0
            UNION ALL SELECT '9-2025', 1920, '0', '3000', '', 0
            UNION ALL SELECT '1-2024', 6300, '111', '0', '', 0
            UNION ALL SELECT '1-2024', 1920, '0', '111', '', 0
          ) l;
        DROP TABLE k;
        DROP TABLE b;
    )");
    // Bound as a parameter because the text holds an apostrophe, which would end a quoted literal
    // in the script.
    db.kjor("UPDATE bilag SET beskrivelse = $1 WHERE nummer = '5-2025'", {langTekst()});
    Rapportbok bok;
    // The database assigns the ids, so tests look them up by account number instead of assuming
    // them.
    for (const auto& r : db.hent("SELECT nummer, id FROM konto"))
        bok.konto[static_cast<int>(r.heltall("nummer"))] = r.heltall("id");
    return bok;
}

}  // namespace brakvo::test
