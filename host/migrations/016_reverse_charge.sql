-- Versjon 16: omvendt avgiftsplikt for byggetjenester; fakturaen har da ingen mva.

ALTER TABLE faktura ADD COLUMN reverse_charge INTEGER NOT NULL DEFAULT 0;

CREATE INDEX idx_faktura_reverse_charge ON faktura(reverse_charge);
