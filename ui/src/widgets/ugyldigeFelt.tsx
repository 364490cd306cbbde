// Which fields of a dialog hold text that is no value, so the dialog can refuse to save until the
// owner mends them. A field reports itself through the context; the dialog frame provides it.
import { createContext, useCallback, useContext, useRef, type ReactNode } from 'react';

type Meld = (felt: string, ugyldig: boolean) => void;

const Kontekst = createContext<Meld | null>(null);

export const useMeldUgyldigFelt = () => useContext(Kontekst);

/** The fields below report here (from their effects); `onEndret` hears whether any of them is wrong. */
export function UgyldigeFelt({ onEndret, children }: { onEndret?: (finnes: boolean) => void; children: ReactNode }) {
  const ugyldige = useRef(new Set<string>());
  const lytter = useRef(onEndret);
  lytter.current = onEndret;
  const meld = useCallback<Meld>((felt, ugyldig) => {
    const foer = ugyldige.current.size > 0;
    if (ugyldig) ugyldige.current.add(felt);
    else ugyldige.current.delete(felt);
    const naa = ugyldige.current.size > 0;
    if (naa !== foer) lytter.current?.(naa);
  }, []);
  return <Kontekst.Provider value={meld}>{children}</Kontekst.Provider>;
}
