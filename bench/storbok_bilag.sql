-- The vouchers of year %AAR%: %ANTALL% of them, every 53rd a draft and every 53rd from the 26th trashed.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %ANTALL%)
INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet,
                   postert_tidspunkt, slettet_tidspunkt)
SELECT i || '-%AAR%', i, %AAR%, printf('%AAR%-%02d-%02d', 1 + i % 12, 1 + i % 28), 'Bilag ' || i,
       CASE WHEN i % 53 = 0 THEN 0 ELSE 1 END, '%AAR%-01-01T08:00:00.000Z', '%AAR%-01-02T08:00:00.000Z',
       CASE WHEN i % 53 = 26 THEN '%AAR%-06-01T00:00:00.000Z' END
FROM n;
