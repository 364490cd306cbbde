-- Versjon 15: tilbud og tilbudslinjer. Som i versjon 13 peker kundereferansen på "kunder";
-- versjon 18 retter den.

CREATE TABLE tilbud (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nummer INTEGER NOT NULL UNIQUE,
    kunde_id INTEGER NOT NULL REFERENCES kunder(id) ON DELETE RESTRICT,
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

CREATE INDEX idx_tilbud_kunde ON tilbud(kunde_id);
CREATE INDEX idx_tilbud_prosjekt ON tilbud(prosjekt_id);
CREATE INDEX idx_tilbud_status ON tilbud(status);
CREATE INDEX idx_tilbud_nummer ON tilbud(nummer);

-- Tallene i tilbudslinjer er REAL-kolonner.
CREATE TABLE tilbudslinje (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    tilbud_id INTEGER NOT NULL REFERENCES tilbud(id) ON DELETE CASCADE,
    beskrivelse TEXT NOT NULL,
    antall REAL NOT NULL DEFAULT 1,
    enhet TEXT NOT NULL DEFAULT 'stk',
    pris_per_enhet REAL NOT NULL DEFAULT 0,
    mva_sats REAL NOT NULL DEFAULT 0,
    rabatt_prosent REAL NOT NULL DEFAULT 0,
    sortering INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX idx_tilbudslinje_tilbud ON tilbudslinje(tilbud_id);
