-- Versjon 3: kjøreboka. Beløpet (km × sats) lagres så listene slipper å regne det ut.

CREATE TABLE kjorebok (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    dato TEXT NOT NULL,
    fra TEXT NOT NULL DEFAULT '',
    til TEXT NOT NULL DEFAULT '',
    formal TEXT NOT NULL DEFAULT '',
    kilometer TEXT NOT NULL DEFAULT '0',
    sats TEXT NOT NULL DEFAULT '3.50',
    beloep TEXT NOT NULL DEFAULT '0',
    bilag_id INTEGER REFERENCES bilag(id) ON DELETE SET NULL,
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_kjorebok_dato ON kjorebok(dato);
CREATE INDEX idx_kjorebok_bilag ON kjorebok(bilag_id);
