-- Versjon 26: en timeføring er fakturert nøyaktig mens en fakturalinje bærer den. Det gamle
-- flagget `fakturert` følger lenken `faktura_linje_id`, holdt av skjemaet selv, så også den som
-- leser fila utenfra ser riktig merke: satt når lenken settes, tømt når linjen slettes (lenken
-- tømmes da av fremmednøkkelen) eller lenken tas bort. En skriving av flagget alene rettes tilbake.

UPDATE timeregistrering SET fakturert = (faktura_linje_id IS NOT NULL)
WHERE fakturert IS NOT (faktura_linje_id IS NOT NULL);

CREATE TRIGGER timeregistrering_fakturert_inn AFTER INSERT ON timeregistrering
WHEN NEW.fakturert IS NOT (NEW.faktura_linje_id IS NOT NULL) BEGIN
    UPDATE timeregistrering SET fakturert = (NEW.faktura_linje_id IS NOT NULL) WHERE id = NEW.id;
END;

CREATE TRIGGER timeregistrering_fakturert_endret AFTER UPDATE OF faktura_linje_id, fakturert ON timeregistrering
WHEN NEW.fakturert IS NOT (NEW.faktura_linje_id IS NOT NULL) BEGIN
    UPDATE timeregistrering SET fakturert = (NEW.faktura_linje_id IS NOT NULL) WHERE id = NEW.id;
END;
