-- Versjon 2: myk sletting av bilag. Et slettet bilag får et tidspunkt og ligger i papirkurven
-- til det gjenopprettes eller slettes for godt.

ALTER TABLE bilag ADD COLUMN slettet_tidspunkt TEXT;

CREATE INDEX idx_bilag_slettet ON bilag(slettet_tidspunkt);
