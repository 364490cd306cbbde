-- Versjon 10: merke for rader laget som eksempeldata.

ALTER TABLE bilag ADD COLUMN er_demo INTEGER NOT NULL DEFAULT 0;
ALTER TABLE faktura ADD COLUMN er_demo INTEGER NOT NULL DEFAULT 0;
ALTER TABLE kunde ADD COLUMN er_demo INTEGER NOT NULL DEFAULT 0;
