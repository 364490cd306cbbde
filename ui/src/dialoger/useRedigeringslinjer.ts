import { useState } from 'react';
import type { Utkastlinje } from '../data/fakturaRedigering';
import type { Redigeringslinje } from './redigeringslinjer';

/** An editor's lines with the three changes its table makes; `onEndret` hears every edit of a line. */
export function useRedigeringslinjer(start: () => Redigeringslinje[], onEndret: () => void) {
  const [linjer, settLinjer] = useState<Redigeringslinje[]>(start);
  return {
    linjer,
    settLinjer,
    endre(nokkel: string, endring: Partial<Utkastlinje>) {
      onEndret();
      settLinjer((ls) => ls.map((l) => (l.nokkel === nokkel ? { ...l, ...endring } : l)));
    },
    leggTil: (linje: Redigeringslinje) => settLinjer((ls) => [...ls, linje]),
    fjern: (nokkel: string) => settLinjer((ls) => ls.filter((l) => l.nokkel !== nokkel)),
  };
}
