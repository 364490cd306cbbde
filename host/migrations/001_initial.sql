-- Versjon 1: grunnskjemaet for firma, kontoplan, bilag, kunder, fakturaer, innstillinger og vedlegg.
-- Beløp lagres som desimaltekst, datoer som "YYYY-MM-DD", flagg som 0/1.

CREATE TABLE firma (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    navn TEXT NOT NULL DEFAULT '',
    organisasjonsnummer TEXT NOT NULL DEFAULT '',
    adresse TEXT NOT NULL DEFAULT '',
    postnummer TEXT NOT NULL DEFAULT '',
    poststed TEXT NOT NULL DEFAULT '',
    epost TEXT NOT NULL DEFAULT '',
    telefon TEXT NOT NULL DEFAULT '',
    bankkonto TEXT NOT NULL DEFAULT '',
    mva_registrert INTEGER NOT NULL DEFAULT 0,
    regnskapsaar_start TEXT NOT NULL
);

CREATE TABLE konto (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nummer INTEGER NOT NULL UNIQUE,
    navn TEXT NOT NULL,
    klasse INTEGER NOT NULL,
    mva_kode INTEGER NOT NULL DEFAULT 0,
    inngaaende_saldo TEXT NOT NULL DEFAULT '0',
    aktiv INTEGER NOT NULL DEFAULT 1
);

CREATE INDEX idx_konto_nummer ON konto(nummer);
CREATE INDEX idx_konto_klasse ON konto(klasse);

CREATE TABLE bilag (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nummer TEXT NOT NULL UNIQUE,
    sekvensnummer INTEGER NOT NULL,
    regnskapsaar INTEGER NOT NULL,
    dato TEXT NOT NULL,
    beskrivelse TEXT NOT NULL,
    postert INTEGER NOT NULL DEFAULT 0,
    postert_tidspunkt TEXT,
    reversering_av TEXT,
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_bilag_aar ON bilag(regnskapsaar);
CREATE INDEX idx_bilag_dato ON bilag(dato);
CREATE INDEX idx_bilag_postert ON bilag(postert);

-- En konto som slettes gjør linjene kontoløse i stedet for å ta dem med seg.
CREATE TABLE bilagslinje (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    bilag_id INTEGER NOT NULL REFERENCES bilag(id) ON DELETE CASCADE,
    konto_id INTEGER REFERENCES konto(id) ON DELETE SET NULL,
    debet TEXT NOT NULL DEFAULT '0',
    kredit TEXT NOT NULL DEFAULT '0',
    beskrivelse TEXT NOT NULL DEFAULT '',
    mva_kode INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX idx_bilagslinje_bilag ON bilagslinje(bilag_id);
CREATE INDEX idx_bilagslinje_konto ON bilagslinje(konto_id);

CREATE TABLE kunde (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nummer INTEGER NOT NULL UNIQUE,
    navn TEXT NOT NULL DEFAULT '',
    organisasjonsnummer TEXT NOT NULL DEFAULT '',
    adresse TEXT NOT NULL DEFAULT '',
    postnummer TEXT NOT NULL DEFAULT '',
    poststed TEXT NOT NULL DEFAULT '',
    land TEXT NOT NULL DEFAULT 'Norge',
    epost TEXT NOT NULL DEFAULT '',
    telefon TEXT NOT NULL DEFAULT '',
    kontaktperson TEXT NOT NULL DEFAULT '',
    betalingsfrist_dager INTEGER NOT NULL DEFAULT 14,
    notater TEXT NOT NULL DEFAULT '',
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_kunde_navn ON kunde(navn);

-- Fakturaen overlever kunden sin: kunde_id blir NULL.
CREATE TABLE faktura (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nummer INTEGER NOT NULL UNIQUE,
    kunde_id INTEGER REFERENCES kunde(id) ON DELETE SET NULL,
    fakturadato TEXT NOT NULL,
    forfallsdato TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'kladd',
    vaar_referanse TEXT NOT NULL DEFAULT '',
    deres_referanse TEXT NOT NULL DEFAULT '',
    kid TEXT NOT NULL DEFAULT '',
    notat TEXT NOT NULL DEFAULT '',
    intern_notat TEXT NOT NULL DEFAULT '',
    sendt_tidspunkt TEXT,
    bilagsnummer TEXT,
    opprettet TEXT NOT NULL
);

CREATE INDEX idx_faktura_kunde ON faktura(kunde_id);
CREATE INDEX idx_faktura_status ON faktura(status);

CREATE TABLE fakturalinje (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    faktura_id INTEGER NOT NULL REFERENCES faktura(id) ON DELETE CASCADE,
    beskrivelse TEXT NOT NULL DEFAULT '',
    antall TEXT NOT NULL DEFAULT '1',
    enhet TEXT NOT NULL DEFAULT 'stk',
    pris_per_enhet TEXT NOT NULL DEFAULT '0',
    mva_sats TEXT NOT NULL DEFAULT '0',
    rabatt_prosent TEXT NOT NULL DEFAULT '0'
);

CREATE INDEX idx_fakturalinje_faktura ON fakturalinje(faktura_id);

CREATE TABLE konfigurasjon (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    logo_data BLOB,
    primaerfarge_hex TEXT NOT NULL DEFAULT '#0066CC',
    sekundaerfarge_hex TEXT NOT NULL DEFAULT '#5856D6',
    faktura_header_tekst TEXT NOT NULL DEFAULT '',
    faktura_footer_tekst TEXT NOT NULL DEFAULT '',
    betalingsbetingelser TEXT NOT NULL DEFAULT 'Ved forsinket betaling påløper forsinkelsesrente etter forsinkelsesrenteloven.',
    fakturanummer_start INTEGER NOT NULL DEFAULT 1001,
    standard_betalingsfrist_dager INTEGER NOT NULL DEFAULT 14,
    vis_rapporter INTEGER NOT NULL DEFAULT 1,
    vis_bokforing INTEGER NOT NULL DEFAULT 1,
    krev_godkjenning_fakturaer INTEGER NOT NULL DEFAULT 0,
    admin_pin_hash TEXT NOT NULL DEFAULT '',
    siste_endret TEXT NOT NULL
);

CREATE TABLE vedlegg (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    bilag_id INTEGER NOT NULL REFERENCES bilag(id) ON DELETE CASCADE,
    filnavn TEXT NOT NULL,
    data BLOB NOT NULL,
    mime_type TEXT NOT NULL,
    notat TEXT NOT NULL DEFAULT '',
    lagt_til TEXT NOT NULL
);

CREATE INDEX idx_vedlegg_bilag ON vedlegg(bilag_id);
