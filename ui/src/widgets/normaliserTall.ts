// Number texts become plain decimal texts (point as decimal separator, no grouping). A separator
// counts as decimal only where the rules below say so; otherwise it is read as digit grouping.

const fjernAlle = (tekst: string, tegn: string) => tekst.split(tegn).join('');

/** For texts read from files, bank statements and receipts. */
export function normaliserTallTekst(tekst: string): string {
  const harKomma = tekst.includes(',');
  const harPunktum = tekst.includes('.');
  if (harKomma && harPunktum) {
    // The separator that comes last is the decimal one.
    if (tekst.lastIndexOf(',') > tekst.lastIndexOf('.')) return fjernAlle(tekst, '.').replace(',', '.');
    return fjernAlle(tekst, ',');
  }
  if (harKomma) {
    const deler = tekst.split(',');
    return deler.length === 2 && deler[1].length === 2 ? tekst.replace(',', '.') : fjernAlle(tekst, ',');
  }
  if (harPunktum) {
    const deler = tekst.split('.');
    return deler.length === 2 && deler[1].length === 2 ? tekst : fjernAlle(tekst, '.');
  }
  return tekst;
}

/** For what the owner types: a short tail or a leading zero makes the separator decimal. */
export function normaliserInputTall(tekst: string): string {
  if (tekst.includes(',') && tekst.includes('.')) return normaliserTallTekst(tekst);
  const skilletegn = tekst.includes(',') ? ',' : tekst.includes('.') ? '.' : null;
  if (!skilletegn) return tekst;
  const deler = tekst.split(skilletegn);
  const heltallsdel = deler[0].replace('-', '');
  const erDesimal = (deler.length === 2 && deler[1].length <= 2) || heltallsdel === '0' || heltallsdel === '';
  if (erDesimal) return skilletegn === ',' ? tekst.replace(',', '.') : tekst;
  return fjernAlle(tekst, skilletegn);
}
