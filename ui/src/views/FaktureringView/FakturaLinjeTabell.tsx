import type { FakturaDetalj } from '../../data/fakturaListe';
import { formater } from '../../widgets/formater';

const mva = (sats: string) => (Number(sats) === 0 ? '—' : `${formater.tall(sats, 0)}%`);

/** The invoice's lines with their amounts after discount, and the sums under them, as the core computed them. */
export function FakturaLinjeTabell({ detalj }: { detalj: FakturaDetalj }) {
  const summer: [string, string, string][] = [
    ['Sum eks. MVA', detalj.sumEksMva, 'fakturering-sum-eks-mva'],
    ['MVA', detalj.sumMva, 'fakturering-mva'],
    ['Totalt', detalj.rad.totalsum, 'fakturering-totalt'],
  ];
  return (
    <table className="fakturering-linjer">
      <thead>
        <tr>
          <th>Beskrivelse</th>
          <th className="tall">Antall</th>
          <th className="tall">À pris</th>
          <th className="tall">MVA</th>
          <th className="tall">Beløp</th>
        </tr>
      </thead>
      <tbody>
        {detalj.linjer.map((l) => (
          <tr key={l.id}>
            <td>{l.beskrivelse}</td>
            <td className="tall">{`${formater.antall(l.antall)} ${l.enhet}`}</td>
            <td className="tall">{formater.tall(l.prisPerEnhet, 2)}</td>
            <td className="tall">{mva(l.mvaSats)}</td>
            <td className="tall">{formater.kroner(l.beloepEksMva)}</td>
          </tr>
        ))}
      </tbody>
      <tfoot>
        {summer.map(([tekst, beloep, testId]) => (
          <tr key={testId}>
            <td colSpan={4}>{tekst}</td>
            <td className="tall" data-testid={testId}>
              {formater.kroner(beloep)}
            </td>
          </tr>
        ))}
      </tfoot>
    </table>
  );
}
