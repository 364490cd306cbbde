// What the owner types becomes a plain decimal text (point as decimal separator, no grouping). A
// separator counts as decimal only where the rules below say so; otherwise it is read as digit
// grouping. Texts of files, statements and receipts are read by the core.

const fjernAlle = (tekst: string, tegn: string) => tekst.split(tegn).join('');

/** "", "-", "," and "-," are where an amount starts: not an amount yet, and not wrong. */
export const erPaabegynt = (tekst: string) => /^-?[.,]?$/.test(tekst);

// Digit grouping: one to three digits, then groups of exactly three ("1.234.567").
const erGruppert = (del: string, skilletegn: string) => new RegExp(`^\\d{1,3}(\\${skilletegn}\\d{3})+$`).test(del);

/**
 * For what the owner types (blanks already removed): a short tail or a leading zero makes the
 * separator decimal. A text that is no amount ("1250.50.3", "kr300", "1,5e3") gives null, so the
 * field can say so instead of reading a figure into a typo. The start of an amount is kept as it is.
 */
export function normaliserInputTall(tekst: string): string | null {
  if (erPaabegynt(tekst)) return tekst;
  if (!/^-?[\d.,]+$/.test(tekst) || !/\d/.test(tekst)) return null;
  const fortegn = tekst.startsWith('-') ? '-' : '';
  const tall = tekst.slice(fortegn.length);
  const sisteKomma = tall.lastIndexOf(',');
  const sistePunktum = tall.lastIndexOf('.');
  if (sisteKomma >= 0 && sistePunktum >= 0) {
    // The separator that comes last is the decimal one, and it comes once; before it is grouping.
    const desimaltegn = sisteKomma > sistePunktum ? ',' : '.';
    const grupperingstegn = desimaltegn === ',' ? '.' : ',';
    const [heltall, brok, ...mer] = tall.split(desimaltegn);
    if (mer.length > 0 || !erGruppert(heltall, grupperingstegn)) return null;
    return `${fortegn}${fjernAlle(heltall, grupperingstegn)}.${brok}`;
  }
  const skilletegn = sisteKomma >= 0 ? ',' : sistePunktum >= 0 ? '.' : null;
  if (!skilletegn) return tekst;
  const deler = tall.split(skilletegn);
  if (deler.length > 2) return erGruppert(tall, skilletegn) ? fortegn + fjernAlle(tall, skilletegn) : null;
  const [heltall, brok] = deler;
  // "1.234" and "1,234" group thousands; any other tail ("12,5", "0,125", "1250.500") is decimals.
  const erGruppering = brok.length === 3 && erGruppert(tall, skilletegn) && heltall !== '0';
  return erGruppering ? fortegn + heltall + brok : `${fortegn}${heltall}.${brok}`;
}
