/** A drop-down of records by name (customers, projects), with one entry for none. */
export function IdValg({
  valg,
  verdi,
  tomTekst,
  onVelg,
}: {
  valg: readonly { id: number; navn: string }[];
  verdi: number | null;
  tomTekst: string;
  onVelg: (id: number | null) => void;
}) {
  return (
    <select
      className="input"
      value={verdi === null ? '' : String(verdi)}
      onChange={(e) => onVelg(e.target.value === '' ? null : Number(e.target.value))}
    >
      <option value="">{tomTekst}</option>
      {valg.map((v) => (
        <option key={v.id} value={v.id}>
          {v.navn}
        </option>
      ))}
    </select>
  );
}
