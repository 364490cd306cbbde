import { AlertTriangle, RotateCcw } from 'lucide-react';
import { feiltekst } from '../data/feiltekst';
import './feilskjerm.css';

/** The crash screen that replaces the shell when something throws while rendering. */
export function FeilSkjerm({ feil, nullstill }: { feil: unknown; nullstill: () => void }) {
  return (
    <div className="feilskjerm" role="alert">
      <div className="card feilskjerm-kort">
        <div className="feilskjerm-merke">
          <AlertTriangle size={28} aria-hidden />
        </div>
        <h1>Noe gikk galt</h1>
        <p>
          En uventet feil oppstod. Dataene dine er trygge (lagret lokalt) — prøv å laste appen på nytt. Vedvarer feilen,
          ta kontakt med support.
        </p>
        <pre className="feilskjerm-detaljer">{feiltekst(feil)}</pre>
        <div className="feilskjerm-knapper">
          <button type="button" className="btn-secondary" onClick={nullstill}>
            <RotateCcw size={16} aria-hidden />
            Prøv igjen
          </button>
          <button type="button" className="btn-primary" onClick={() => window.location.reload()}>
            Last appen på nytt
          </button>
        </div>
      </div>
    </div>
  );
}
