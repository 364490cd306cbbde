import type { Rapportblokk } from '../../data/rapporter';
import { formater } from '../../widgets/formater';

/** A block of a statement: its title, one row per account and its sum ("Sum " + the title in lower case). */
export function Blokk({ blokk }: { blokk: Rapportblokk }) {
  return (
    <>
      <tr className="rapport-blokktittel">
        <td colSpan={3}>{blokk.tittel}</td>
      </tr>
      {blokk.linjer.map((l) => (
        <tr key={l.kontoId}>
          <td className="rapport-nr">{l.nummer}</td>
          <td>{l.navn}</td>
          <td className="rapport-tall">{formater.kroner(l.beloep)}</td>
        </tr>
      ))}
      <tr className="rapport-sum">
        <td />
        <td>Sum {blokk.tittel.toLowerCase()}</td>
        <td className="rapport-tall">{formater.kroner(blokk.sum)}</td>
      </tr>
    </>
  );
}

export const erNegativ = (d: string) => d.startsWith('-');
