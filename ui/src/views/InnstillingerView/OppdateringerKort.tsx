import { Check, Loader2, RefreshCw } from 'lucide-react';
import { lazy, Suspense, useState } from 'react';
import { sjekkOppdatering, type Sjekkresultat } from '../../data/oppdatering';

const OppdateringModal = lazy(() => import('../../dialoger/OppdateringModal/OppdateringModal'));

/** The manual check: no daily limit, and the start-up check's time stamp is left alone. */
export function OppdateringerKort() {
  const [sjekker, settSjekker] = useState(false);
  const [resultat, settResultat] = useState<Sjekkresultat | null>(null);
  const [dialog, settDialog] = useState(false);

  async function sjekk() {
    settResultat(null);
    settSjekker(true);
    const r = await sjekkOppdatering();
    settSjekker(false);
    settResultat(r);
    if (r.tilgjengelig) settDialog(true);
  }

  return (
    <div className="card innstillinger-kort">
      <h3>Oppdateringer</h3>
      <p className="dempet">Appen sjekker automatisk én gang per døgn ved oppstart.</p>
      <div className="innstillinger-verktoyrad">
        <div>
          <strong>Sjekk for oppdateringer</strong>
        </div>
        <button type="button" className="btn-secondary" onClick={sjekk} disabled={sjekker}>
          {sjekker ? <Loader2 size={16} className="snurr" aria-hidden /> : <RefreshCw size={16} aria-hidden />}
          {sjekker ? 'Sjekker...' : 'Sjekk nå'}
        </button>
      </div>
      {resultat && (
        <p
          role="status"
          className={resultat.tilgjengelig || !resultat.feil ? 'innstillinger-ok' : 'innstillinger-feiltekst'}
        >
          {resultat.tilgjengelig ? (
            <>
              {`v${resultat.nyVersjon} tilgjengelig `}
              <button type="button" className="lenkeknapp" onClick={() => settDialog(true)}>
                Vis detaljer
              </button>
            </>
          ) : resultat.feil ? (
            `Feil: ${resultat.feil}`
          ) : (
            <>
              <Check size={16} aria-hidden />
              Du har siste versjon!
            </>
          )}
        </p>
      )}
      <Suspense fallback={null}>
        {dialog && resultat?.tilgjengelig && <OppdateringModal status={resultat} onLukk={() => settDialog(false)} />}
      </Suspense>
    </div>
  );
}
