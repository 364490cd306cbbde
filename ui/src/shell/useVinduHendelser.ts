import { useEffect, useRef } from 'react';
import { VINDUHENDELSE, type Hendelsesinnhold, type Vinduhendelse } from './vinduhendelser';

export interface VinduHendelser {
  aapneBilagFraFil: (filer: File[]) => void;
  aapneMobilKvittering: () => void;
  bilagDetaljAapnet: () => void;
  bilagDetaljLukket: () => void;
}

/** The window events by which views reach the shell's dialogs; heard from the first render on. */
export function useVinduHendelser(handlere: VinduHendelser): void {
  const ref = useRef(handlere);
  ref.current = handlere;
  useEffect(() => {
    // A dropped-files event without files opens nothing.
    const hoer: { [H in Vinduhendelse]: (innhold: Partial<Hendelsesinnhold[H]> | undefined) => void } = {
      aapneBilagFraFil: (innhold) => {
        const filer: unknown = innhold?.filer;
        if (Array.isArray(filer) && filer.length > 0) ref.current.aapneBilagFraFil(filer);
      },
      aapneMobilKvittering: () => ref.current.aapneMobilKvittering(),
      bilagDetaljAapnet: () => ref.current.bilagDetaljAapnet(),
      bilagDetaljLukket: () => ref.current.bilagDetaljLukket(),
    };
    const lyttere = (Object.keys(VINDUHENDELSE) as Vinduhendelse[]).map(
      (h) => [VINDUHENDELSE[h], (e: Event) => hoer[h]((e as CustomEvent).detail)] as const,
    );
    for (const [navn, lytter] of lyttere) window.addEventListener(navn, lytter);
    return () => {
      for (const [navn, lytter] of lyttere) window.removeEventListener(navn, lytter);
    };
  }, []);
}
