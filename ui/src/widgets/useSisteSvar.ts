import { useEffect, useRef, useState, type DependencyList } from 'react';
import { feiltekst } from '../data/feiltekst';

export interface Svarhandlere<T> {
  svar: (verdi: T) => void;
  feil?: (melding: string) => void;
}

/**
 * Asks the core again whenever `avhenger` changes. An answer to an earlier question is dropped when
 * a newer one is asked or the screen is gone, so a slow reply never overwrites a later one.
 * A `hent` of null asks nothing (the input is not whole yet).
 */
export function useSisteSvar<T>(
  hent: (() => Promise<T>) | null,
  avhenger: DependencyList,
  handlere: Svarhandlere<T>,
): void {
  const siste = useRef({ hent, handlere });
  siste.current = { hent, handlere };
  const spor = hent !== null;
  useEffect(() => {
    const { hent: h } = siste.current;
    if (!spor || !h) return;
    let gjeldende = true;
    h().then(
      (verdi) => gjeldende && siste.current.handlere.svar(verdi),
      (e) => gjeldende && siste.current.handlere.feil?.(feiltekst(e)),
    );
    return () => {
      gjeldende = false;
    };
    // The question follows the values the caller names, not the functions made anew each render.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [spor, ...avhenger]);
}

export type Lasting<T> = { status: 'laster' } | { status: 'ferdig'; data: T } | { status: 'feil'; melding: string };

/** The latest answer as a state of loading: "laster" while asked, then the data or the failure. */
export function useLasting<T>(hent: (() => Promise<T>) | null, avhenger: DependencyList): Lasting<T> {
  const [lasting, settLasting] = useState<Lasting<T>>({ status: 'laster' });
  useSisteSvar(
    hent &&
      (() => {
        settLasting({ status: 'laster' });
        return hent();
      }),
    avhenger,
    {
      svar: (data) => settLasting({ status: 'ferdig', data }),
      feil: (melding) => settLasting({ status: 'feil', melding }),
    },
  );
  return lasting;
}
