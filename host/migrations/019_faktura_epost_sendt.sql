-- Versjon 19: når fakturaen sist ble sendt på e-post (adskilt fra bokføringen i sendt_tidspunkt),
-- og brukerens egen standardtekst for e-post.

ALTER TABLE faktura ADD COLUMN epost_sendt_tidspunkt TEXT;
ALTER TABLE konfigurasjon ADD COLUMN standard_epost_tekst TEXT;
