import { useEffect, useRef, useState } from 'react';
import { feiltekst } from '../data/feiltekst';

// The sums are asked for once the typing pauses briefly.
const VENTETID_MS = 120;

/**
 * The core's answer for the current input, asked for again whenever the input changes; only the
 * answer to the latest question is kept, and the last one holds while the next is on its way.
 */
export function useKjernesvar<I, S>(inn: I, spor: (inn: I) => Promise<S>, onFeil: (melding: string) => void): S | null {
  const [svar, settSvar] = useState<S | null>(null);
  const kall = useRef(0);
  const siste = useRef({ spor, onFeil });
  siste.current = { spor, onFeil };
  const noekkel = JSON.stringify(inn);

  useEffect(() => {
    const nr = ++kall.current;
    const verdi = JSON.parse(noekkel) as I;
    const tidtaker = setTimeout(() => {
      siste.current.spor(verdi).then(
        (s) => nr === kall.current && settSvar(s),
        (e) => nr === kall.current && siste.current.onFeil(feiltekst(e)),
      );
    }, VENTETID_MS);
    return () => clearTimeout(tidtaker);
  }, [noekkel]);

  return svar;
}
