import { rapporter } from '../../data/rapporter';
import { formater } from '../../widgets/formater';
import { Blokk, erNegativ } from './Blokk';
import { LastingStatus, useRapport } from './useRapport';

export function ResultatTab({ aar }: { aar: number | null }) {
  const lasting = useRapport(aar, rapporter.resultatregnskap);
  if (lasting.status !== 'ferdig') return <LastingStatus lasting={lasting} />;
  const r = lasting.data;
  return (
    <div className="card rapport-kort">
      <h2 className="rapport-tittel">Resultatregnskap {aar}</h2>
      <table className="rapport-tabell" aria-label="Resultatregnskap">
        <tbody>
          {r.driftsblokker.map((b) => (
            <Blokk key={b.tittel} blokk={b} />
          ))}
          <tr className={`rapport-resultat ${erNegativ(r.driftsresultat) ? 'rapport-roed' : 'rapport-groenn'}`}>
            <td />
            <td>Driftsresultat</td>
            <td className="rapport-tall">{formater.kroner(r.driftsresultat)}</td>
          </tr>
          {r.finans && <Blokk blokk={r.finans} />}
        </tbody>
      </table>
      <div
        className={`rapport-aarsresultat ${erNegativ(r.aarsresultat) ? 'rapport-boks-roed' : 'rapport-boks-groenn'}`}
      >
        <span>Årets resultat</span>
        <span className="rapport-tall">{formater.kroner(r.aarsresultat)}</span>
      </div>
    </div>
  );
}
