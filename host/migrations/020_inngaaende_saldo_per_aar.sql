-- Versjon 20: inngående saldo per konto og år, så et årsoppgjør ikke overskriver fjorårets tall.
-- Ingen data flyttes: konto.inngaaende_saldo beholder det første regnskapsårets saldo.

CREATE TABLE IF NOT EXISTS inngaaende_saldo_per_aar (
    konto_id INTEGER NOT NULL REFERENCES konto(id) ON DELETE CASCADE,
    aar INTEGER NOT NULL,
    beloep TEXT NOT NULL DEFAULT '0',
    PRIMARY KEY (konto_id, aar)
);

CREATE INDEX IF NOT EXISTS idx_ib_per_aar_aar ON inngaaende_saldo_per_aar(aar);
