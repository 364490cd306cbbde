-- Versjon 6: anleggsmidler og avskrivningene deres.

CREATE TABLE eiendel (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    navn TEXT NOT NULL,
    leverandor TEXT NOT NULL DEFAULT '',
    kjop_dato TEXT NOT NULL,
    kjop_beloep TEXT NOT NULL DEFAULT '0',
    levetid_aar INTEGER NOT NULL DEFAULT 5,
    avskrivnings_metode TEXT NOT NULL DEFAULT 'lineaer',
    konto_eiendel INTEGER NOT NULL DEFAULT 1230,
    konto_avskrivning INTEGER NOT NULL DEFAULT 6020,
    aktiv INTEGER NOT NULL DEFAULT 1,
    notater TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_eiendel_aktiv ON eiendel(aktiv);

-- Én avskrivning per eiendel og periode (måned 0 = hele året).
CREATE TABLE avskrivning (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    eiendel_id INTEGER NOT NULL REFERENCES eiendel(id) ON DELETE CASCADE,
    periode_aar INTEGER NOT NULL,
    periode_maaned INTEGER NOT NULL,
    beloep TEXT NOT NULL,
    bilag_id INTEGER REFERENCES bilag(id) ON DELETE SET NULL,
    opprettet TEXT NOT NULL,
    UNIQUE (eiendel_id, periode_aar, periode_maaned)
);

CREATE INDEX idx_avskrivning_eiendel ON avskrivning(eiendel_id);
