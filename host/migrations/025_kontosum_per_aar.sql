-- Versjon 25: summer per konto og regnskapsår av de telte linjene (posterte bilag utenfor
-- papirkurven), holdt i takt av skjemaet selv, så også skriving fra andre programmer holder dem
-- riktige. Beløpene er desimaltekst: hver summeres eksakt som hele kroner og en brøk i 10^-10.
-- En tekst som ikke er et vanlig desimaltall (eller har flere enn ti desimaler) telles i
-- `uleste`, og den kontoens år summeres da fra linjene.

-- Prefiks av idx_bilagslinje_konto_beloep: vedlikeholdt for ingenting ved hver skriving.
DROP INDEX IF EXISTS idx_bilagslinje_konto;

-- Hvem som skrev en inngående saldo: årsskiftet (et utdrag av fjorårets tall, som senere
-- føringer i fjoråret kan gjøre utdatert) eller eieren selv. Radene fra før var årsskiftets.
ALTER TABLE inngaaende_saldo_per_aar ADD COLUMN kilde TEXT NOT NULL DEFAULT 'lagt_inn';
UPDATE inngaaende_saldo_per_aar SET kilde = 'aarsskifte';

CREATE TABLE kontosum_per_aar (
    konto_id INTEGER NOT NULL,
    aar INTEGER NOT NULL,
    debet_kr INTEGER NOT NULL DEFAULT 0,
    debet_brok INTEGER NOT NULL DEFAULT 0,
    kredit_kr INTEGER NOT NULL DEFAULT 0,
    kredit_brok INTEGER NOT NULL DEFAULT 0,
    antall INTEGER NOT NULL DEFAULT 0,
    uleste INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (konto_id, aar)
) WITHOUT ROWID;

-- Hver telt linje med beløpene delt i hele kroner og brøk (d: debet, k: kredit); `ulest` når
-- et av dem ikke er et vanlig desimaltall.
CREATE VIEW telt_linje AS
SELECT id, bilag_id, konto_id, aar,
       CASE WHEN dtyp = 'integer' THEN dv
            WHEN dok THEN CAST(substr(dn, 1, CASE dp WHEN 0 THEN length(dn) ELSE dp - 1 END) AS INTEGER) * dfortegn
            ELSE 0 END AS dkr,
       CASE WHEN dok AND dp > 0 THEN CAST(substr(substr(dn, dp + 1) || '0000000000', 1, 10) AS INTEGER) * dfortegn
            ELSE 0 END AS dbrok,
       CASE WHEN ktyp = 'integer' THEN kv
            WHEN kok THEN CAST(substr(kn, 1, CASE kp WHEN 0 THEN length(kn) ELSE kp - 1 END) AS INTEGER) * kfortegn
            ELSE 0 END AS kkr,
       CASE WHEN kok AND kp > 0 THEN CAST(substr(substr(kn, kp + 1) || '0000000000', 1, 10) AS INTEGER) * kfortegn
            ELSE 0 END AS kbrok,
       CASE WHEN (dtyp IN ('integer', 'null') OR dok) AND (ktyp IN ('integer', 'null') OR kok) THEN 0 ELSE 1 END AS ulest
FROM (SELECT *, dtyp = 'text' AND (dv = '' OR (dn <> '' AND dn NOT GLOB '*[^0-9.]*' AND CASE dp
                    WHEN 0 THEN length(dn) <= 18
                    ELSE dp BETWEEN 2 AND 19 AND length(dn) - dp BETWEEN 1 AND 10
                         AND instr(substr(dn, dp + 1), '.') = 0
                    END)) AS dok,
             ktyp = 'text' AND (kv = '' OR (kn <> '' AND kn NOT GLOB '*[^0-9.]*' AND CASE kp
                    WHEN 0 THEN length(kn) <= 18
                    ELSE kp BETWEEN 2 AND 19 AND length(kn) - kp BETWEEN 1 AND 10
                         AND instr(substr(kn, kp + 1), '.') = 0
                    END)) AS kok
      FROM (SELECT *, instr(dn, '.') AS dp, instr(kn, '.') AS kp
            FROM (SELECT *, typeof(dv) AS dtyp, CASE WHEN substr(dv, 1, 1) = '-' THEN -1 ELSE 1 END AS dfortegn,
                         CASE WHEN substr(dv, 1, 1) = '-' THEN substr(dv, 2) ELSE dv END AS dn,
                         typeof(kv) AS ktyp, CASE WHEN substr(kv, 1, 1) = '-' THEN -1 ELSE 1 END AS kfortegn,
                         CASE WHEN substr(kv, 1, 1) = '-' THEN substr(kv, 2) ELSE kv END AS kn
                  FROM (SELECT bl.id, bl.bilag_id, bl.konto_id, b.regnskapsaar AS aar, bl.debet AS dv, bl.kredit AS kv
                        FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id
                        WHERE b.postert = 1 AND b.slettet_tidspunkt IS NULL AND typeof(bl.konto_id) = 'integer'))));

INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
SELECT konto_id, aar, sum(dkr), sum(dbrok), sum(kkr), sum(kbrok), count(*), sum(ulest)
FROM telt_linje GROUP BY konto_id, aar;

CREATE TRIGGER kontosum_linje_inn AFTER INSERT ON bilagslinje BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, dkr, dbrok, kkr, kbrok, 1, ulest FROM telt_linje WHERE id = NEW.id
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;

CREATE TRIGGER kontosum_linje_slettes BEFORE DELETE ON bilagslinje BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, -dkr, -dbrok, -kkr, -kbrok, -1, -ulest FROM telt_linje WHERE id = OLD.id
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;

CREATE TRIGGER kontosum_linje_endres BEFORE UPDATE OF bilag_id, konto_id, debet, kredit, id ON bilagslinje BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, -dkr, -dbrok, -kkr, -kbrok, -1, -ulest FROM telt_linje WHERE id = OLD.id
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;

CREATE TRIGGER kontosum_linje_endret AFTER UPDATE OF bilag_id, konto_id, debet, kredit, id ON bilagslinje BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, dkr, dbrok, kkr, kbrok, 1, ulest FROM telt_linje WHERE id = NEW.id
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;

-- Et bilag som posteres, legges i eller tas ut av papirkurven eller flyttes til et annet år,
-- flytter alle sine linjer; linjene et slettet bilag tar med seg, trekkes fra her, før de går.
CREATE TRIGGER kontosum_bilag_endres BEFORE UPDATE OF postert, slettet_tidspunkt, regnskapsaar, id ON bilag
WHEN NEW.postert IS NOT OLD.postert OR NEW.slettet_tidspunkt IS NOT OLD.slettet_tidspunkt OR NEW.regnskapsaar IS NOT OLD.regnskapsaar OR NEW.id IS NOT OLD.id BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, -sum(dkr), -sum(dbrok), -sum(kkr), -sum(kbrok), -count(*), -sum(ulest)
    FROM telt_linje WHERE bilag_id = OLD.id GROUP BY konto_id, aar
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;

CREATE TRIGGER kontosum_bilag_endret AFTER UPDATE OF postert, slettet_tidspunkt, regnskapsaar, id ON bilag
WHEN NEW.postert IS NOT OLD.postert OR NEW.slettet_tidspunkt IS NOT OLD.slettet_tidspunkt OR NEW.regnskapsaar IS NOT OLD.regnskapsaar OR NEW.id IS NOT OLD.id BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, sum(dkr), sum(dbrok), sum(kkr), sum(kbrok), count(*), sum(ulest)
    FROM telt_linje WHERE bilag_id = NEW.id GROUP BY konto_id, aar
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;

CREATE TRIGGER kontosum_bilag_slettes BEFORE DELETE ON bilag BEGIN
    INSERT INTO kontosum_per_aar (konto_id, aar, debet_kr, debet_brok, kredit_kr, kredit_brok, antall, uleste)
    SELECT konto_id, aar, -sum(dkr), -sum(dbrok), -sum(kkr), -sum(kbrok), -count(*), -sum(ulest)
    FROM telt_linje WHERE bilag_id = OLD.id GROUP BY konto_id, aar
    ON CONFLICT (konto_id, aar) DO UPDATE SET
        debet_kr = debet_kr + excluded.debet_kr, debet_brok = debet_brok + excluded.debet_brok,
        kredit_kr = kredit_kr + excluded.kredit_kr, kredit_brok = kredit_brok + excluded.kredit_brok,
        antall = antall + excluded.antall, uleste = uleste + excluded.uleste;
END;
