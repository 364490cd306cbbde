-- Versjon 18: bygger prosjekter og tilbud om slik at kundereferansen peker på kunde i stedet
-- for den ikke-eksisterende tabellen "kunder".
--
-- Migratoren kjører denne versjonen med fremmednøkler slått av og sjekker dem før commit:
-- DROP TABLE med fremmednøkler på ville ellers slette timeregistreringer og tilbudslinjer
-- (CASCADE) og tømme prosjekt_id på bilag, fakturaer og tilbud (SET NULL). Radene kopieres
-- med id, og AUTOINCREMENT-telleren tas med, så ingen id gis ut på nytt.

PRAGMA defer_foreign_keys = ON;

CREATE TABLE prosjekter_ny (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    navn TEXT NOT NULL,
    kunde_id INTEGER REFERENCES kunde(id) ON DELETE SET NULL,
    status TEXT NOT NULL DEFAULT 'aktiv',
    start_dato TEXT,
    slutt_dato TEXT,
    estimert_pris_kr REAL,
    notat TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL DEFAULT (datetime('now')),
    standard_timepris_kr REAL
);

INSERT INTO prosjekter_ny (id, navn, kunde_id, status, start_dato, slutt_dato, estimert_pris_kr, notat, opprettet, standard_timepris_kr)
SELECT id, navn, kunde_id, status, start_dato, slutt_dato, estimert_pris_kr, notat, opprettet, standard_timepris_kr
FROM prosjekter;

-- Telleren kan ligge over høyeste id når det siste prosjektet er slettet.
UPDATE sqlite_sequence
SET seq = (SELECT seq FROM sqlite_sequence WHERE name = 'prosjekter')
WHERE name = 'prosjekter_ny'
  AND seq < (SELECT seq FROM sqlite_sequence WHERE name = 'prosjekter');
INSERT INTO sqlite_sequence (name, seq)
SELECT 'prosjekter_ny', seq FROM sqlite_sequence
WHERE name = 'prosjekter'
  AND NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'prosjekter_ny');

DROP TABLE prosjekter;
ALTER TABLE prosjekter_ny RENAME TO prosjekter;

CREATE INDEX idx_prosjekter_status ON prosjekter(status);
CREATE INDEX idx_prosjekter_kunde ON prosjekter(kunde_id);

-- En kunde med tilbud kan ikke slettes (RESTRICT).
CREATE TABLE tilbud_ny (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nummer INTEGER NOT NULL UNIQUE,
    kunde_id INTEGER NOT NULL REFERENCES kunde(id) ON DELETE RESTRICT,
    prosjekt_id INTEGER REFERENCES prosjekter(id) ON DELETE SET NULL,
    tittel TEXT NOT NULL,
    beskrivelse TEXT NOT NULL DEFAULT '',
    dato TEXT NOT NULL,
    gyldig_til TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'kladd',
    sendt_tidspunkt TEXT,
    akseptert_tidspunkt TEXT,
    konvertert_faktura_id INTEGER REFERENCES faktura(id) ON DELETE SET NULL,
    notat TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL DEFAULT (datetime('now'))
);

INSERT INTO tilbud_ny (id, nummer, kunde_id, prosjekt_id, tittel, beskrivelse, dato, gyldig_til, status, sendt_tidspunkt, akseptert_tidspunkt, konvertert_faktura_id, notat, opprettet)
SELECT id, nummer, kunde_id, prosjekt_id, tittel, beskrivelse, dato, gyldig_til, status, sendt_tidspunkt, akseptert_tidspunkt, konvertert_faktura_id, notat, opprettet
FROM tilbud;

UPDATE sqlite_sequence
SET seq = (SELECT seq FROM sqlite_sequence WHERE name = 'tilbud')
WHERE name = 'tilbud_ny'
  AND seq < (SELECT seq FROM sqlite_sequence WHERE name = 'tilbud');
INSERT INTO sqlite_sequence (name, seq)
SELECT 'tilbud_ny', seq FROM sqlite_sequence
WHERE name = 'tilbud'
  AND NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'tilbud_ny');

DROP TABLE tilbud;
ALTER TABLE tilbud_ny RENAME TO tilbud;

CREATE INDEX idx_tilbud_kunde ON tilbud(kunde_id);
CREATE INDEX idx_tilbud_prosjekt ON tilbud(prosjekt_id);
CREATE INDEX idx_tilbud_status ON tilbud(status);
CREATE INDEX idx_tilbud_nummer ON tilbud(nummer);
