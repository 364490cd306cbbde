import { rapporter } from '../../data/rapporter';
import { formater } from '../../widgets/formater';
import { LastingStatus, useRapport } from './useRapport';

export function SaldobalanseTab({ aar }: { aar: number | null }) {
  const lasting = useRapport(aar, rapporter.saldobalanse);
  if (lasting.status !== 'ferdig') return <LastingStatus lasting={lasting} />;
  const s = lasting.data;
  if (!s.saldoer.length) return <div className="card rapport-kort tom-liste">Ingen kontoer med bevegelse i {aar}</div>;
  return (
    <div className="card rapport-kort">
      {!s.debetLikKredit && (
        <div role="alert" className="rapport-melding rapport-roed">
          ⚠️ Sum debet ({formater.kroner(s.sum.sumDebet)}) ≠ Sum kredit ({formater.kroner(s.sum.sumKredit)}).
          Differanse: {formater.kroner(s.differanse)}
        </div>
      )}
      <table className="rapport-tabell" aria-label="Saldobalanse">
        <thead>
          <tr>
            <th>Nr.</th>
            <th>Konto</th>
            <th className="rapport-tall">Inngående</th>
            <th className="rapport-tall">Sum debet</th>
            <th className="rapport-tall">Sum kredit</th>
            <th className="rapport-tall">Utgående</th>
          </tr>
        </thead>
        <tbody>
          {s.saldoer.map((r) => (
            <tr key={r.kontoId}>
              <td className="rapport-nr">{r.nummer}</td>
              <td>{r.navn}</td>
              <td className="rapport-tall">{formater.kroner(r.inngaaendeBalanse)}</td>
              <td className="rapport-tall">{formater.kroner(r.sumDebet)}</td>
              <td className="rapport-tall">{formater.kroner(r.sumKredit)}</td>
              <td className="rapport-tall rapport-fet">{formater.kroner(r.utgaaendeBalanse)}</td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr className="rapport-sum">
            <td />
            <td>Sum ({s.saldoer.length} kontoer)</td>
            <td className="rapport-tall">{formater.kroner(s.sum.inngaaendeBalanse)}</td>
            <td className="rapport-tall">{formater.kroner(s.sum.sumDebet)}</td>
            <td className="rapport-tall">{formater.kroner(s.sum.sumKredit)}</td>
            <td className="rapport-tall">{formater.kroner(s.sum.utgaaendeBalanse)}</td>
          </tr>
        </tfoot>
      </table>
    </div>
  );
}
