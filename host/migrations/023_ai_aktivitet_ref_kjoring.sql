-- Versjon 23: utkast til kjøring i kjøreboka.

ALTER TABLE ai_aktivitet ADD COLUMN ref_kjoring_id INTEGER REFERENCES kjorebok(id) ON DELETE SET NULL;
