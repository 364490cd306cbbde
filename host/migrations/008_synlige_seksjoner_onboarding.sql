-- Versjon 8: hvilke seksjoner sidemenyen viser (JSON-liste, standard er frilanser-oppsettet),
-- og om oppstartsveiviseren er fullført.

ALTER TABLE konfigurasjon ADD COLUMN synlige_seksjoner TEXT NOT NULL DEFAULT '["dashboard","fakturering","kunder","rapporter","innstillinger"]';
ALTER TABLE konfigurasjon ADD COLUMN onboarding_fullfort INTEGER NOT NULL DEFAULT 0;
