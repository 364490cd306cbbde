import type { Skatteavsetning } from '../../data/dashboard';
import { formater } from '../../widgets/formater';

/** How much tax to set aside, from this year's result so far extrapolated to the whole year. */
export function SkatteavsetningKort({ skatt, aar }: { skatt: Skatteavsetning | null; aar: number }) {
  if (!skatt)
    return (
      <section className="card dashboard-kort" aria-label="Skatteavsetning">
        <h2>Skatteavsetning</h2>
        <p className="dempet liten">Du har ikke nettoresultat hittil i år — ingen skatt å sette av enda.</p>
      </section>
    );
  return (
    <section className="card dashboard-kort skatt" aria-label="Sett av til skatt">
      <div className="skatt-hode">
        <h2>Sett av til skatt</h2>
        <span className="liten dempet">Estimert effektiv sats: {formater.tall(skatt.effektivSats, 1)}%</span>
      </div>
      <p className="liten dempet">
        Basert på dine inntekter hittil, og ekstrapolert til hele året.{' '}
        {`Skattesatser for ${skatt.satserAar}${skatt.satserAar !== aar ? ' (nyeste tilgjengelige)' : ''}.`}
      </p>
      <div className="skatt-fliser">
        <div className="skatt-flis">
          <div className="liten dempet">Estimert årsinntekt</div>
          <div className="tall fet">{formater.kroner(skatt.aarsinntekt)}</div>
          <div className="liten dempet">Forventet {aar}</div>
        </div>
        <div className="skatt-flis">
          <div className="liten dempet">Forventet skatt</div>
          <div className="tall fet">{formater.kroner(skatt.totalSkatt)}</div>
          <div className="liten dempet">For hele {aar}</div>
        </div>
      </div>
      <div className="skatt-avsetning">
        <div className="liten">Anbefalt avsetning hver måned</div>
        <div className="tall fet" data-testid="maanedlig-avsetning">
          {formater.kroner(skatt.maanedlig)}
        </div>
        <div className="liten">Du burde ha satt av {formater.kroner(skatt.hittil)} til nå</div>
      </div>
      <p className="liten dempet">
        Tipset: opprett en egen <strong>sparekonto for skatt</strong> og overfør dette beløpet i begynnelsen av hver
        måned. Da har du pengene klare når skatteoppgjøret kommer.
      </p>
    </section>
  );
}
