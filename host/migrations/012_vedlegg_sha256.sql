-- Versjon 12: SHA-256 av vedleggets bytes til integritetssjekken; eldre rader fylles inn senere.

ALTER TABLE vedlegg ADD COLUMN sha256 TEXT;

CREATE INDEX IF NOT EXISTS idx_vedlegg_sha256 ON vedlegg(sha256);
