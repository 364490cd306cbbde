-- Versjon 9: endrer verken skjema eller data. Den holder plassen slik at versjonene går fra 1
-- til 24 uten hull, og blir anvendt og registrert som alle andre.
SELECT 1;
