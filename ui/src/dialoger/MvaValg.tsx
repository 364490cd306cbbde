import type { Desimal } from '../data/verdier';

const SATSER: Desimal[] = ['0', '12', '15', '25'];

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
