// The outcome of a posting run: the summary line for a few seconds, and every message of the run
// (passed-over units, the error that stopped it) until the next run.
import { useEffect, useRef, useState } from 'react';
import type { Bokforingskjoring } from '../data/periodiskeKjoringer';
import { Feilboks } from './Feilboks';
import { feiltekst } from '../data/feiltekst';

const VIST_MS = 3000;

export function useKjoreresultat() {
  const [melding, settMelding] = useState<string | null>(null);
  const [feil, settFeil] = useState<string[]>([]);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  return {
    melding,
    feil,
    nullstill: () => {
      clearTimeout(tidtaker.current);
      settMelding(null);
      settFeil([]);
    },
    vis: (k: Bokforingskjoring) => {
      clearTimeout(tidtaker.current);
      // What was posted before a stop stays posted, so the summary is shown beside the error.
      settFeil(k.feil);
      settMelding(k.melding);
      tidtaker.current = setTimeout(() => settMelding(null), VIST_MS);
    },
    feilet: (e: unknown) => settFeil([feiltekst(e)]),
  };
}

export function Kjoreresultat({ melding, feil }: { melding: string | null; feil: string[] }) {
  return (
    <>
      {melding && (
        <div className="periodisk-melding" role="status">
          {melding}
        </div>
      )}
      {feil.map((f, i) => (
        <Feilboks key={i} melding={f} />
      ))}
    </>
  );
}
