-- Versjon 5: en standardkvittering som legges ved hvert bilag en fast kostnad gir.

ALTER TABLE fast_kostnad ADD COLUMN standard_kvittering_data BLOB;
ALTER TABLE fast_kostnad ADD COLUMN standard_kvittering_filnavn TEXT NOT NULL DEFAULT '';
ALTER TABLE fast_kostnad ADD COLUMN standard_kvittering_mime TEXT NOT NULL DEFAULT '';
