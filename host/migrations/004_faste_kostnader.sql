-- Versjon 4: faste kostnader som bokføres når de forfaller. Kontokolonnene holder kontonumre,
-- ikke konto-id-er.

CREATE TABLE fast_kostnad (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    navn TEXT NOT NULL,
    leverandor TEXT NOT NULL DEFAULT '',
    beloep TEXT NOT NULL DEFAULT '0',
    mva_sats TEXT NOT NULL DEFAULT '0',
    konto_nr INTEGER NOT NULL,
    motkonto_nr INTEGER NOT NULL DEFAULT 1920,
    frekvens TEXT NOT NULL DEFAULT 'manedlig',
    neste_forfall TEXT NOT NULL,
    aktiv INTEGER NOT NULL DEFAULT 1,
    notater TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_fast_kostnad_aktiv ON fast_kostnad(aktiv);
CREATE INDEX idx_fast_kostnad_forfall ON fast_kostnad(neste_forfall);
