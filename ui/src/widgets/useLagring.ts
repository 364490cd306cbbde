// The state of a screen's save (or booking): the error of the last try, and whether one is running.
// A failure shows its text and lets the owner try again. A success leaves the flag set, since a
// dialog closes then; a panel that stays on screen says so and can save again.
import { useRef, useState } from 'react';
import { feiltekst } from '../data/feiltekst';

/** What a run returns when it saved nothing and the dialog stays: the owner said no to a question on the way, or the run only asked. */
export const AVBRUTT = Symbol('avbrutt');

export interface Lagring<A extends unknown[] = []> {
  feil: string | null;
  settFeil: (melding: string | null) => void;
  lagrer: boolean;
  /** Runs the save; a call while one is running is ignored. */
  lagre: (...a: A) => Promise<void>;
}

export function useLagring<A extends unknown[] = [], T = unknown>(
  lagre: (...a: A) => Promise<T | typeof AVBRUTT>,
  onLagret?: (svar: T) => void,
  { blir = false }: { blir?: boolean } = {},
): Lagring<A> {
  const [feil, settFeil] = useState<string | null>(null);
  const [lagrer, settLagrer] = useState(false);
  // A second click before the busy state is drawn finds this set.
  const underveis = useRef(false);
  const ferdig = () => {
    underveis.current = false;
    settLagrer(false);
  };
  return {
    feil,
    settFeil,
    lagrer,
    lagre: async (...a: A) => {
      if (underveis.current) return;
      underveis.current = true;
      settFeil(null);
      settLagrer(true);
      try {
        const svar = await lagre(...a);
        if (svar === AVBRUTT || blir) ferdig();
        if (svar !== AVBRUTT) onLagret?.(svar);
      } catch (e) {
        settFeil(feiltekst(e));
        ferdig();
      }
    },
  };
}
