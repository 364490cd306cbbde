import type { MvaKode } from '../../data/mva';

/** A line's VAT code: the table's codes and "Ingen"; the value is the code the line is saved with. */
export function MvaKodeValg({
  koder,
  verdi,
  onVelg,
}: {
  koder: MvaKode[];
  verdi: number;
  onVelg: (kode: number) => void;
}) {
  return (
    <select
      className="input mva-kode-valg"
      aria-label="MVA-kode"
      value={verdi}
      onChange={(e) => onVelg(Number(e.target.value))}
    >
      <option value={0}>0 Ingen</option>
      {koder.map((k) => (
        <option key={k.kode} value={k.kode}>
          {`${k.kode} ${k.navn}`}
        </option>
      ))}
      {verdi !== 0 && !koder.some((k) => k.kode === verdi) && <option value={verdi}>{`${verdi} Ukjent kode`}</option>}
    </select>
  );
}
