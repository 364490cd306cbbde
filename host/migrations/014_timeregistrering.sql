-- Versjon 14: timepris per prosjekt og registrerte timer. Timer og satser er REAL-kolonner.

ALTER TABLE prosjekter ADD COLUMN standard_timepris_kr REAL;

-- Timene følger prosjektet; en fakturalinje som slettes gjør timene ufakturerte igjen.
CREATE TABLE timeregistrering (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    prosjekt_id INTEGER NOT NULL REFERENCES prosjekter(id) ON DELETE CASCADE,
    dato TEXT NOT NULL,
    timer REAL NOT NULL,
    beskrivelse TEXT NOT NULL DEFAULT '',
    timepris_kr REAL NOT NULL DEFAULT 0,
    fakturafri INTEGER NOT NULL DEFAULT 0,
    fakturert INTEGER NOT NULL DEFAULT 0,
    faktura_linje_id INTEGER REFERENCES fakturalinje(id) ON DELETE SET NULL,
    opprettet TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE INDEX idx_timer_prosjekt ON timeregistrering(prosjekt_id);
CREATE INDEX idx_timer_dato ON timeregistrering(dato);
CREATE INDEX idx_timer_fakturert ON timeregistrering(fakturert);
CREATE INDEX idx_timer_fakturafri ON timeregistrering(fakturafri);
