-- The chart of the large book: 60 accounts, the bank opening with 250 000.
DELETE FROM konto;
INSERT INTO konto (nummer, navn, klasse, inngaaende_saldo) VALUES
  (1500, 'Kundefordringer', 1, '0'), (1920, 'Bankinnskudd', 1, '250000'),
  (2050, 'Annen egenkapital', 2, '-250000'), (2400, 'Leverandørgjeld', 2, '0'),
  (2700, 'Utgående MVA', 2, '0'), (2710, 'Inngående MVA', 2, '0'),
  (3000, 'Salgsinntekt', 3, '0'), (8050, 'Renteinntekt', 8, '0');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 51)
INSERT INTO konto (nummer, navn, klasse) SELECT 4000 + i * 50, 'Kostnad ' || i, 4 + i / 13 FROM n;
