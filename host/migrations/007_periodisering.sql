-- Versjon 7: forskuddsbetalte kostnader fordelt over måneder, og hver måneds postering.

CREATE TABLE periodisering (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    navn TEXT NOT NULL,
    total_beloep TEXT NOT NULL DEFAULT '0',
    konto_kostnad INTEGER NOT NULL,
    konto_forskudd INTEGER NOT NULL DEFAULT 1740,
    start_dato TEXT NOT NULL,
    antall_maaneder INTEGER NOT NULL DEFAULT 12,
    bilag_id_opprinnelig INTEGER REFERENCES bilag(id) ON DELETE SET NULL,
    aktiv INTEGER NOT NULL DEFAULT 1,
    notater TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_periodisering_aktiv ON periodisering(aktiv);

-- Én postering per periodisering og måned.
CREATE TABLE periodisering_postering (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    periodisering_id INTEGER NOT NULL REFERENCES periodisering(id) ON DELETE CASCADE,
    periode_aar INTEGER NOT NULL,
    periode_maaned INTEGER NOT NULL,
    beloep TEXT NOT NULL,
    bilag_id INTEGER REFERENCES bilag(id) ON DELETE SET NULL,
    opprettet TEXT NOT NULL,
    UNIQUE (periodisering_id, periode_aar, periode_maaned)
);

CREATE INDEX idx_periodisering_postering_pid ON periodisering_postering(periodisering_id);
