import type { Grafmaaned } from '../../data/dashboard';
import type { Desimal } from '../../data/verdier';
import { formater } from '../../widgets/formater';

const SPOR = 100 / 12;
const GRUNNLINJE = 95;

/** Income and costs of the last 12 months as paired bars; the core gives each bar's height. */
export function InntektKostnadGraf({
  maaneder,
  inntekt,
  kostnad,
  resultat,
}: {
  maaneder: Grafmaaned[];
  inntekt: Desimal;
  kostnad: Desimal;
  resultat: Desimal;
}) {
  return (
    <section className="card dashboard-kort graf" aria-label="Inntekt og kostnad">
      <div className="graf-hode">
        <div>
          <h2>Inntekt og kostnad — siste 12 måneder</h2>
          <p className="liten" data-testid="graf-summer">
            <span className="tekst-groenn">Inntekt: {formater.heleKroner(inntekt)}</span>{' '}
            <span className="tekst-roed">· Kostnad: {formater.heleKroner(kostnad)}</span>{' '}
            <span className={resultat.startsWith('-') ? 'tekst-roed' : 'tekst-blaa'}>
              · Resultat: {formater.heleKroner(resultat)}
            </span>
          </p>
        </div>
        <div className="graf-forklaring liten">
          <span className="graf-prikk graf-prikk--inntekt" /> Inntekt
          <span className="graf-prikk graf-prikk--kostnad" /> Kostnad
        </div>
      </div>
      <svg className="graf-plott" viewBox="0 0 100 100" preserveAspectRatio="none" role="img" aria-label="Stolper">
        {[25, 50, 75].map((y) => (
          <line key={y} x1="0" x2="100" y1={y} y2={y} className="graf-linje" />
        ))}
        {maaneder.map((m, i) => {
          const inn = Number(m.inntektHoyde);
          const ut = Number(m.kostnadHoyde);
          return (
            <g key={m.navn}>
              <rect
                className="graf-stolpe--inntekt"
                x={i * SPOR + SPOR * 0.1}
                width={SPOR * 0.4}
                y={GRUNNLINJE - inn}
                height={inn}
                data-maaned={m.navn}
              >
                <title>{`${m.navn}: inntekt ${formater.kroner(m.inntekt)}`}</title>
              </rect>
              <rect
                className="graf-stolpe--kostnad"
                x={i * SPOR + SPOR * 0.5}
                width={SPOR * 0.4}
                y={GRUNNLINJE - ut}
                height={ut}
              >
                <title>{`${m.navn}: kostnad ${formater.kroner(m.kostnad)}`}</title>
              </rect>
            </g>
          );
        })}
      </svg>
      <div className="graf-etiketter liten dempet">
        {maaneder.map((m) => (
          <span key={m.navn}>{m.navn}</span>
        ))}
      </div>
    </section>
  );
}
