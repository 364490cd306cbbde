-- Versjon 24: forslag til fast kostnad, lagret inaktiv til eieren aktiverer den.

ALTER TABLE ai_aktivitet ADD COLUMN ref_fast_kostnad_id INTEGER REFERENCES fast_kostnad(id) ON DELETE SET NULL;
