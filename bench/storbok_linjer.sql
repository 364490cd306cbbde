-- Net amount in øre; sales on every fifth voucher, costs on the others, 25 % VAT.
CREATE TEMP TABLE beloep AS
  SELECT id AS bilag_id, 100 + abs(random()) % 2000000 AS netto, sekvensnummer AS s FROM bilag;
CREATE TEMP TABLE kontoer AS SELECT nummer, id FROM konto;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse, mva_kode)
  SELECT bilag_id,
         (SELECT id FROM kontoer WHERE nummer = CASE WHEN s % 5 = 0 THEN 3000 ELSE 4000 + (s % 52) * 50 END),
         CASE WHEN s % 5 = 0 THEN '0' ELSE printf('%d.%02d', netto / 100, netto % 100) END,
         CASE WHEN s % 5 = 0 THEN printf('%d.%02d', netto / 100, netto % 100) ELSE '0' END,
         'Linje', CASE WHEN s % 5 = 0 THEN 3 ELSE 1 END FROM beloep;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
  SELECT bilag_id, (SELECT id FROM kontoer WHERE nummer = CASE WHEN s % 5 = 0 THEN 2700 ELSE 2710 END),
         CASE WHEN s % 5 = 0 THEN '0' ELSE printf('%d.%02d', netto / 400, (netto / 4) % 100) END,
         CASE WHEN s % 5 = 0 THEN printf('%d.%02d', netto / 400, (netto / 4) % 100) ELSE '0' END,
         'MVA' FROM beloep;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
  SELECT bilag_id,
         (SELECT id FROM kontoer WHERE nummer = CASE WHEN s % 7 < 4 THEN 1920 WHEN s % 5 = 0 THEN 1500 ELSE 2400 END),
         CASE WHEN s % 5 = 0 THEN printf('%d.%02d', (netto + netto / 4) / 100, (netto + netto / 4) % 100) ELSE '0' END,
         CASE WHEN s % 5 = 0 THEN '0' ELSE printf('%d.%02d', (netto + netto / 4) / 100, (netto + netto / 4) % 100) END,
         'Motpost' FROM beloep;
DROP TABLE beloep;
DROP TABLE kontoer;
