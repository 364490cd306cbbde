// A long job run by the core (an export, an import, a backup, a restore), followed by the screen that
// starts it: the progress while it runs, and its outcome once, even when the owner went to another
// section meanwhile. The job keeps running in the core; a screen that comes back finds it running,
// or finds its outcome, instead of losing it with the view's state.
import { useCallback, useEffect, useRef, useState } from 'react';
import { feiltekst } from '../data/feiltekst';
import { fremdrift, type Jobbnavn, type Jobbstand } from '../data/fremdrift';

export const SPOR_MS = 300;

export type Jobbutfall<T> = { ok: true; svar: T } | { ok: false; feil: string };

export interface Jobb<T> {
  /** Started here, or found running in the core. */
  kjorer: boolean;
  /** The core's latest progress while it runs; null before the first answer. */
  stand: Jobbstand | null;
  /**
   * Runs `arbeid` (the command that does the job; null when the owner cancelled a dialog first).
   * Ignored while this screen's own run is out.
   */
  start: (arbeid: () => Promise<T | null>) => Promise<void>;
}

// Per kind, the run whose outcome this page has given a screen. A run that had ended before the page
// first looked is not news; one that runs then, or starts later, is given once.
const gitt = new Map<Jobbnavn, number>();

const merk = (navn: Jobbnavn, s: Jobbstand) =>
  gitt.set(navn, Math.max(gitt.get(navn) ?? 0, s.kjorer ? s.nr - 1 : s.nr));

/** Forgets what was given, for tests that begin a page afresh. */
export function glemGitteUtfall(): void {
  gitt.clear();
}

/** Without a name the work runs in the page alone: busy while it runs, no progress to ask the core for. */
export function useJobb<T>(navn: Jobbnavn | null, paaUtfall: (utfall: Jobbutfall<T>) => void): Jobb<T> {
  const [egen, settEgen] = useState(false);
  const [stand, settStand] = useState<Jobbstand | null>(null);
  const egenKjorer = useRef(false);
  const montert = useRef(true);
  const lever = useRef(paaUtfall);
  lever.current = paaUtfall;
  const kjorer = egen || stand?.kjorer === true;

  useEffect(() => {
    montert.current = true;
    return () => {
      montert.current = false;
    };
  }, []);

  // Asked once on arrival, then every SPOR_MS while a run goes on.
  useEffect(() => {
    if (navn === null) return;
    let gjeldende = true;
    const les = () =>
      fremdrift.stand(navn).then(
        (s) => {
          if (!gjeldende) return;
          if (!gitt.has(navn)) merk(navn, s);
          // While this screen's own call is out, its reply is the outcome.
          if (!s.kjorer && !egenKjorer.current && s.utfall && s.nr > (gitt.get(navn) ?? 0)) {
            gitt.set(navn, s.nr);
            lever.current(
              s.utfall.ok ? { ok: true, svar: s.utfall.svar as T } : { ok: false, feil: s.utfall.feil.feil },
            );
          }
          settStand(s);
        },
        () => undefined, // asked again at the next turn
      );
    void les();
    if (!kjorer) {
      return () => {
        gjeldende = false;
      };
    }
    const maaler = setInterval(() => void les(), SPOR_MS);
    return () => {
      gjeldende = false;
      clearInterval(maaler);
    };
  }, [navn, kjorer]);

  const start = useCallback(
    async (arbeid: () => Promise<T | null>) => {
      // A second click before the screen has drawn its busy state starts nothing.
      if (egenKjorer.current) return;
      egenKjorer.current = true;
      settEgen(true);
      let utfall: Jobbutfall<T> | null;
      try {
        const svar = await arbeid();
        utfall = svar === null ? null : { ok: true, svar };
      } catch (e) {
        utfall = { ok: false, feil: feiltekst(e) };
      }
      const s = navn === null ? null : await fremdrift.stand(navn).catch(() => null);
      // A screen that is gone leaves the outcome to the one that comes back.
      if (!montert.current) return;
      if (navn !== null && s) merk(navn, s);
      egenKjorer.current = false;
      settEgen(false);
      if (utfall) lever.current(utfall);
    },
    [navn],
  );

  return { kjorer, stand: kjorer && stand?.kjorer ? stand : null, start };
}
