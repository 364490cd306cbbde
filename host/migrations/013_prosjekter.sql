-- Versjon 13: prosjekter, og prosjekttilknytning på bilag og fakturaer.
-- Kundereferansen peker på "kunder", en tabell som ikke finnes; versjon 18 bygger tabellen om
-- med referansen rettet til kunde. Teksten står som den ble gitt ut, så sjekksummen holder.

CREATE TABLE prosjekter (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    navn TEXT NOT NULL,
    kunde_id INTEGER REFERENCES kunder(id) ON DELETE SET NULL,
    status TEXT NOT NULL DEFAULT 'aktiv',
    start_dato TEXT,
    slutt_dato TEXT,
    estimert_pris_kr REAL,
    notat TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE INDEX idx_prosjekter_status ON prosjekter(status);
CREATE INDEX idx_prosjekter_kunde ON prosjekter(kunde_id);

ALTER TABLE bilag ADD COLUMN prosjekt_id INTEGER REFERENCES prosjekter(id) ON DELETE SET NULL;
ALTER TABLE faktura ADD COLUMN prosjekt_id INTEGER REFERENCES prosjekter(id) ON DELETE SET NULL;

CREATE INDEX idx_bilag_prosjekt ON bilag(prosjekt_id);
CREATE INDEX idx_faktura_prosjekt ON faktura(prosjekt_id);
