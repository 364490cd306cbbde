import type { FakturaDetalj } from '../../data/fakturaListe';
import { formater } from '../../widgets/formater';

const mva = (sats: string) => (Number(sats) === 0 ? '—' : `${formater.tall(sats, 0)}%`);
const rabatt = (prosent: string) => (Number(prosent) === 0 ? '' : `${formater.antall(prosent)}%`);

/**
 * The invoice's lines, each reading quantity × price − discount = amount, and the sums under
 * them, as the core computed them. The discount column shows when a line has one, as on the PDF.
 */
export function FakturaLinjeTabell({ detalj }: { detalj: FakturaDetalj }) {
  const medRabatt = detalj.linjer.some((l) => Number(l.rabattProsent) !== 0);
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
          {medRabatt && <th className="tall">Rabatt</th>}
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
            {medRabatt && (
              <td className="tall" data-testid="rabatt">
                {rabatt(l.rabattProsent)}
              </td>
            )}
            <td className="tall">{mva(l.mvaSats)}</td>
            <td className="tall">{formater.kroner(l.beloepEksMva)}</td>
          </tr>
        ))}
      </tbody>
      <tfoot>
        {summer.map(([tekst, beloep, testId]) => (
          <tr key={testId}>
            <td colSpan={medRabatt ? 5 : 4}>{tekst}</td>
            <td className="tall" data-testid={testId}>
              {formater.kroner(beloep)}
            </td>
          </tr>
        ))}
      </tfoot>
    </table>
  );
}
