import type { ForfallendeKostnad } from '../../data/dashboard';
import { formater } from '../../widgets/formater';

const dager = (n: number) => formater.antallAv(n, 'dag', 'dager');

function naar(d: number): { tekst: string; klasse: string } {
  if (d < 0) return { tekst: `Forfalt for ${dager(-d)} siden`, klasse: 'tekst-roed' };
  if (d === 0) return { tekst: 'Forfaller i dag', klasse: 'tekst-roed' };
  const tekst = `Om ${dager(d)}`;
  return { tekst, klasse: d <= 7 ? 'tekst-oransje' : 'dempet' };
}

/** Active fixed costs falling due within 30 days, soonest first. */
export function FasteKostnaderForfallKort({ kostnader }: { kostnader: ForfallendeKostnad[] }) {
  if (kostnader.length === 0)
    return (
      <section className="card dashboard-kort">
        <p className="dempet">Ingen faste kostnader forfaller de neste 30 dagene</p>
      </section>
    );
  return (
    <section className="card dashboard-kort" aria-label="Neste forfall">
      <h2>Neste forfall — faste kostnader</h2>
      <ul className="dashboard-liste">
        {kostnader.map((k) => {
          const n = naar(k.dagerTil);
          return (
            <li key={k.kostnad.id} data-testid="fast-kostnad-forfall">
              <div>
                <div>{k.kostnad.navn}</div>
                <div className="liten">
                  <span className={n.klasse}>{n.tekst}</span>
                  {` · ${formater.datoKort(k.kostnad.nesteForfall)}`}
                </div>
              </div>
              <div className="dashboard-hoyre tall">{formater.kroner(k.beloepInkMva)}</div>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
