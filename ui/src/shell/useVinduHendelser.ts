import { useEffect, useRef } from 'react';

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
    const lyttere: [string, (e: Event) => void][] = [
      [
        'aapne-bilag-fra-fil',
        (e) => {
          const filer: unknown = (e as CustomEvent<{ filer?: File[] } | undefined>).detail?.filer;
          if (Array.isArray(filer) && filer.length > 0) ref.current.aapneBilagFraFil(filer);
        },
      ],
      ['aapne-mobil-kvittering', () => ref.current.aapneMobilKvittering()],
      ['bilag-detalj-aapnet', () => ref.current.bilagDetaljAapnet()],
      ['bilag-detalj-lukket', () => ref.current.bilagDetaljLukket()],
    ];
    for (const [navn, lytter] of lyttere) window.addEventListener(navn, lytter);
    return () => {
      for (const [navn, lytter] of lyttere) window.removeEventListener(navn, lytter);
    };
  }, []);
}
