import { Check, Loader2 } from 'lucide-react';

export interface LagreProps {
  onLagre: () => void;
  lagrer: boolean;
  lagret: boolean;
  feil: string | null;
}

/** "Lagre endringer" at the foot of the two form tabs, with "Lagret" or the failure beside it. */
export function Lagreknapp({ onLagre, lagrer, lagret, feil }: LagreProps) {
  return (
    <div className="innstillinger-lagre">
      <button type="button" className="btn-primary" onClick={onLagre} disabled={lagrer}>
        {lagrer && <Loader2 size={16} className="snurr" aria-hidden />}
        Lagre endringer
      </button>
      {lagret && (
        <span className="innstillinger-ok" role="status">
          <Check size={16} aria-hidden />
          Lagret
        </span>
      )}
      {feil && <span className="innstillinger-feiltekst" role="alert">{`Feil: ${feil}`}</span>}
    </div>
  );
}
