import { RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { bilagDb } from '../../data/bilagDb';
import { bilagJournal, type PapirkurvRad } from '../../data/bilagTjeneste';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { feiltekst } from '../../data/feiltekst';

const BEKREFTELSE = 'TØM PAPIRKURV';

export function PapirkurvModal({ onLukk }: { onLukk: () => void }) {
  const [rader, settRader] = useState<PapirkurvRad[] | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [tomming, settTomming] = useState(false);
  const [ord, settOrd] = useState('');

  const last = useCallback(() => {
    bilagJournal
      .papirkurv()
      .then(settRader)
      .catch((e) => settFeil(feiltekst(e)));
  }, []);
  useEffect(last, [last]);

  const utfor = (handling: Promise<unknown>) => {
    settFeil(null);
    handling.then(last).catch((e) => settFeil(feiltekst(e)));
  };

  return (
    <Dialogramme
      tittel="Papirkurv"
      undertittel="Slettede bilag — gjenopprettes med ett klikk, eller slett permanent"
      hodeknapper={
        <button type="button" className="btn-secondary" onClick={last}>
          <RefreshCw size={14} aria-hidden /> Oppdater liste
        </button>
      }
      className="papirkurv"
      ulagret={false}
      onLukk={onLukk}
    >
      <div className="dialog-innhold">
        <Feilboks melding={feil} />
        {rader === null && <p className="dempet">Laster...</p>}
        {rader?.length === 0 && (
          <div className="tom-liste">
            <strong>Papirkurven er tom</strong>
            <span className="dempet">Slettede bilag dukker opp her</span>
          </div>
        )}
        {rader && rader.length > 0 && (
          <>
            <table className="linjetabell">
              <thead>
                <tr>
                  <th>Nr.</th>
                  <th>Dato</th>
                  <th>Beskrivelse</th>
                  <th className="tall">Beløp</th>
                  <th>Slettet</th>
                  <th />
                </tr>
              </thead>
              <tbody>
                {rader.map(({ bilag, beloep }) => (
                  <tr key={bilag.id} data-testid="papirkurv-rad">
                    <td>{bilag.nummer}</td>
                    <td>{formater.datoKort(bilag.dato)}</td>
                    <td>{bilag.beskrivelse || '—'}</td>
                    <td className="tall">{formater.kroner(beloep)}</td>
                    <td>{formater.datoEllerStrek(bilag.slettetTidspunkt)}</td>
                    <td className="knapper-hoyre">
                      <button
                        type="button"
                        className="btn-secondary"
                        onClick={() => utfor(bilagDb.gjenopprett(bilag.id))}
                      >
                        Gjenopprett
                      </button>
                      <button
                        type="button"
                        className="btn-secondary"
                        disabled={bilag.postert}
                        title={
                          bilag.postert
                            ? 'Bokførte bilag kan ikke slettes permanent (bokføringsloven §13) — reverser med motbilag i stedet'
                            : undefined
                        }
                        onClick={() => {
                          if (window.confirm(`Slett bilag ${bilag.nummer} permanent?\n\nDette kan IKKE angres.`))
                            utfor(bilagDb.endeligSlett(bilag.id));
                        }}
                      >
                        Slett permanent
                      </button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
            {!tomming ? (
              <button type="button" className="btn-secondary tom-knapp" onClick={() => settTomming(true)}>
                Tøm papirkurv ({rader.length} bilag)
              </button>
            ) : (
              <div className="bekreft-boks">
                <strong>Slett alle {rader.length} bilag permanent?</strong>
                <p>Dette kan ikke angres. Skriv «TØM PAPIRKURV» under for å bekrefte.</p>
                <input
                  className="input"
                  value={ord}
                  placeholder="Skriv: TØM PAPIRKURV"
                  onChange={(e) => settOrd(e.target.value)}
                />
                <div className="dialog-knapper">
                  <button
                    type="button"
                    className="btn-secondary"
                    onClick={() => {
                      settTomming(false);
                      settOrd('');
                    }}
                  >
                    Avbryt
                  </button>
                  <button
                    type="button"
                    className="btn-primary farlig"
                    disabled={ord !== BEKREFTELSE}
                    onClick={() => {
                      settTomming(false);
                      settOrd('');
                      utfor(bilagDb.tomPapirkurv());
                    }}
                  >
                    Slett permanent
                  </button>
                </div>
              </div>
            )}
          </>
        )}
      </div>
    </Dialogramme>
  );
}
