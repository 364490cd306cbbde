-- Versjon 17: eierens bransje, som styrer standardoppsettet av seksjoner.

ALTER TABLE konfigurasjon ADD COLUMN bransje TEXT NOT NULL DEFAULT 'annet';
