import type { MvaAvstemming } from '../../data/mva';
import { formater } from '../../widgets/formater';

const erNull = (d: string) => !/[1-9]/.test(d);

/** What the exported file will file for the term, checked against the VAT accounts before the export. */
export function MvaAvstemmingKort({ avstemming }: { avstemming: MvaAvstemming }) {
  if ('feil' in avstemming)
    return (
      <div className="card mva-kort boks boks--advarsel" role="status">
        Kan ikke sammenligne med MVA-meldingen: {avstemming.feil}
      </div>
    );
  const { linjer, fastsattMerverdiavgift, mvaKontoer, differanse, bilag } = avstemming;
  return (
    <div className="card mva-kort" data-testid="mva-avstemming">
      <h2 className="mva-korttittel">Dette sendes i MVA-meldingen</h2>
      <table className="mva-tabell" aria-label="MVA-meldingen">
        <tbody>
          {linjer.length === 0 && (
            <tr>
              <td className="mva-ingen" colSpan={3}>
                Ingen MVA-koder i terminen
              </td>
            </tr>
          )}
          {linjer.map((l) => (
            <tr key={l.mvaKode}>
              <td>
                <span className="mva-kontonr">{l.mvaKode}</span> {l.mvaKodeRegnskapsystem}
              </td>
              <td className="mva-beloep">
                {l.grunnlag !== undefined ? `grunnlag ${formater.kroner(l.grunnlag)}` : ''}
              </td>
              <td className="mva-beloep">{formater.kroner(l.merverdiavgift)}</td>
            </tr>
          ))}
          <tr className="mva-sum">
            <td colSpan={2}>Fastsatt merverdiavgift</td>
            <td className="mva-beloep" data-testid="fastsatt-mva">
              {formater.kroner(fastsattMerverdiavgift)}
            </td>
          </tr>
        </tbody>
      </table>
      {erNull(differanse) ? (
        <p className="mva-avstemt boks boks--ok">MVA-kontoene og MVA-meldingen stemmer.</p>
      ) : (
        <div className="mva-avvik boks boks--advarsel" role="status" data-testid="mva-avvik">
          <p>
            {`MVA-kontoene viser ${formater.kroner(mvaKontoer)} å betale, MVA-meldingen ${formater.kroner(fastsattMerverdiavgift)}: avvik ${formater.kroner(differanse)}.`}
          </p>
          {bilag.length === 0 ? (
            <p>Avviket er avrundingen til hele kroner i meldingen.</p>
          ) : (
            <table className="mva-tabell" aria-label="Bilag med avvik">
              <tbody>
                {bilag.map((b) => (
                  <tr key={b.id}>
                    <td>
                      <span className="mva-kontonr">{b.nummer}</span> {formater.datoKort(b.dato)} {b.beskrivelse}
                      {b.annetRegnskapsaar && <span className="dempet"> (ført i et annet regnskapsår)</span>}
                    </td>
                    <td className="mva-beloep">{formater.kroner(b.differanse)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </div>
      )}
    </div>
  );
}
