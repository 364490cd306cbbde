import { useEffect, useRef } from 'react';
import { klokke } from '../data/klokke';

/** Asks the core for today once, on mount; `onIDag` gets the date, `onFeil` a failed request. */
export function useIDag(onIDag: (dato: string) => void, onFeil?: (feil: unknown) => void): void {
  const handlere = useRef({ onIDag, onFeil });
  handlere.current = { onIDag, onFeil };
  useEffect(() => {
    let gjeldende = true;
    klokke.iDag().then(
      (dato) => gjeldende && handlere.current.onIDag(dato),
      (feil) => gjeldende && handlere.current.onFeil?.(feil),
    );
    return () => {
      gjeldende = false;
    };
  }, []);
}
