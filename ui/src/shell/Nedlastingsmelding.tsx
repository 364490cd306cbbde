import { useEffect, useRef, useState } from 'react';
import { paaNedlasting } from '../data/lagring';

const VIST_MS = 6000;

/** In a browser, which has no save dialog, says where a saved file went: the browser's downloads. */
export function Nedlastingsmelding() {
  const [melding, settMelding] = useState<string | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => {
    const slutt = paaNedlasting((m) => {
      settMelding(m);
      clearTimeout(tidtaker.current);
      tidtaker.current = setTimeout(() => settMelding(null), VIST_MS);
    });
    return () => {
      slutt();
      clearTimeout(tidtaker.current);
    };
  }, []);
  if (!melding) return null;
  return (
    <div className="nedlastingsmelding boks boks--ok" role="status">
      {melding}
    </div>
  );
}
