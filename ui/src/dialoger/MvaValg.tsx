import type { Desimal } from '../data/verdier';

export const SATSER: Desimal[] = ['0', '12', '15', '25'];

/** A rate as the line editors name it: "Ingen" for none, "25%" for the others. */
export const mvaSatsTekst = (sats: string): string => (sats === '0' ? 'Ingen' : `${sats.replace('.', ',')}%`);

/** The VAT rate of a line: the four rates, and a rate stored by an older version as itself. */
export function MvaValg({
  verdi,
  tekst,
  onVelg,
}: {
  verdi: Desimal;
  tekst: (sats: string) => string;
  onVelg: (sats: Desimal) => void;
}) {
  return (
    <select className="input" aria-label="MVA" value={verdi} onChange={(e) => onVelg(e.target.value)}>
      {SATSER.map((s) => (
        <option key={s} value={s}>
          {tekst(s)}
        </option>
      ))}
      {!SATSER.includes(verdi) && <option value={verdi}>{tekst(verdi.replace('.', ','))}</option>}
    </select>
  );
}
