// An export run as a job of the core, with the message it leaves: shown for its time, or until the
// owner dismisses it. A screen that comes back while it runs, or after, finds it again.
import { useEffect, useRef, useState } from 'react';
import type { Jobbnavn } from '../../data/fremdrift';
import { useJobb, type Jobb } from '../../widgets/useJobb';

export interface Utfall {
  melding: string;
  /** How long the text stays; null keeps it until the owner dismisses it. */
  varighetMs: number | null;
}

export interface Eksportjobb<T> {
  jobb: Jobb<T>;
  utfall: Utfall | null;
  skjul: () => void;
  /** Runs `arbeid` (null: the owner cancelled the save dialog). */
  start: (arbeid: () => Promise<T | null>) => void;
}

export function useEksportjobb<T>(navn: Jobbnavn, tilUtfall: (svar: T) => Utfall): Eksportjobb<T> {
  const [utfall, settUtfall] = useState<Utfall | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  const vis = (u: Utfall | null) => {
    clearTimeout(tidtaker.current);
    settUtfall(u);
    if (u && u.varighetMs !== null) tidtaker.current = setTimeout(() => settUtfall(null), u.varighetMs);
  };
  const jobb = useJobb<T>(navn, (u) =>
    vis(u.ok ? tilUtfall(u.svar) : { melding: `Feil: ${u.feil}`, varighetMs: null }),
  );
  return {
    jobb,
    utfall,
    skjul: () => vis(null),
    start: (arbeid) => {
      vis(null);
      void jobb.start(arbeid);
    },
  };
}
