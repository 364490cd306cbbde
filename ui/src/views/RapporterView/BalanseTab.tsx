import { rapporter } from '../../data/rapporter';
import { formater } from '../../widgets/formater';
import { Blokk } from './Blokk';
import { LastingStatus, useRapport } from './useRapport';

export function BalanseTab({ aar }: { aar: number | null }) {
  const lasting = useRapport(aar, rapporter.balanse);
  if (lasting.status !== 'ferdig') return <LastingStatus lasting={lasting} />;
  const b = lasting.data;
  return (
    <div className="card rapport-kort">
      <h2 className="rapport-tittel">Balanse pr. 31.12.{aar}</h2>
      <table className="rapport-tabell" aria-label="Balanse">
        <tbody>
          <Blokk blokk={b.eiendeler} />
          <Blokk blokk={b.egenkapitalOgGjeld} />
          <tr>
            <td />
            <td>Årets resultat (legges til EK)</td>
            <td className="rapport-tall">{formater.kroner(b.aarsresultat)}</td>
          </tr>
          <tr className="rapport-sum">
            <td />
            <td>Sum egenkapital og gjeld</td>
            <td className="rapport-tall">{formater.kroner(b.sumEgenkapitalOgGjeld)}</td>
          </tr>
        </tbody>
      </table>
      {b.stemmer ? (
        <div className="rapport-melding rapport-groenn">✓ Balansen stemmer (eiendeler = EK + gjeld)</div>
      ) : (
        <div role="alert" className="rapport-melding rapport-roed">
          ⚠️ Differanse: {formater.kroner(b.differanse)}
        </div>
      )}
    </div>
  );
}
