import type { FakturaDetalj } from '../../data/fakturaListe';
import { formater } from '../../widgets/formater';

const mva = (sats: string) => (Number(sats) === 0 ? '—' : `${formater.tall(sats, 0)}%`);

/** The invoice's lines with their amounts after discount, and the sums under them, as the core computed them. */
export function FakturaLinjeTabell({ detalj }: { detalj: FakturaDetalj }) {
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
        <tr>
          <td colSpan={4}>Sum eks. MVA</td>
          <td className="tall" data-testid="fakturering-sum-eks-mva">
            {formater.kroner(detalj.sumEksMva)}
          </td>
        </tr>
        <tr>
          <td colSpan={4}>MVA</td>
          <td className="tall" data-testid="fakturering-mva">
            {formater.kroner(detalj.sumMva)}
          </td>
        </tr>
        <tr>
          <td colSpan={4}>Totalt</td>
          <td className="tall" data-testid="fakturering-totalt">
            {formater.kroner(detalj.rad.totalsum)}
          </td>
        </tr>
      </tfoot>
    </table>
  );
}
