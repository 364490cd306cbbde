-- Versjon 11: fakturamaler som gir en ny fakturakladd når neste dato er nådd.

CREATE TABLE gjentakende_faktura (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kunde_id INTEGER NOT NULL REFERENCES kunde(id) ON DELETE CASCADE,
    navn TEXT NOT NULL,
    frekvens TEXT NOT NULL CHECK (frekvens IN ('manedlig', 'hver_andre_mnd', 'kvartalsvis', 'aarlig')),
    start_dato TEXT NOT NULL,
    slutt_dato TEXT,
    neste_dato TEXT NOT NULL,
    forfallsdager INTEGER NOT NULL DEFAULT 14,
    aktiv INTEGER NOT NULL DEFAULT 1,
    vaar_referanse TEXT NOT NULL DEFAULT '',
    deres_referanse TEXT NOT NULL DEFAULT '',
    notat TEXT NOT NULL DEFAULT '',
    intern_notat TEXT NOT NULL DEFAULT '',
    siste_generert TEXT,
    antall_genererte INTEGER NOT NULL DEFAULT 0,
    opprettet TEXT NOT NULL,
    oppdatert TEXT NOT NULL
);

CREATE INDEX idx_gjentakende_faktura_kunde ON gjentakende_faktura(kunde_id);
-- Bare aktive maler leter etter forfall.
CREATE INDEX idx_gjentakende_faktura_neste ON gjentakende_faktura(neste_dato) WHERE aktiv = 1;

CREATE TABLE gjentakende_faktura_linje (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    gjentakende_faktura_id INTEGER NOT NULL REFERENCES gjentakende_faktura(id) ON DELETE CASCADE,
    rekkefolge INTEGER NOT NULL DEFAULT 0,
    beskrivelse TEXT NOT NULL DEFAULT '',
    antall TEXT NOT NULL DEFAULT '1',
    enhet TEXT NOT NULL DEFAULT 'stk',
    pris_per_enhet TEXT NOT NULL DEFAULT '0',
    mva_sats TEXT NOT NULL DEFAULT '0',
    rabatt_prosent TEXT NOT NULL DEFAULT '0'
);

CREATE INDEX idx_gjentakende_faktura_linje_mal ON gjentakende_faktura_linje(gjentakende_faktura_id);
