import { useEffect, useState } from 'react';
import { hentKontolister } from '../dialoger/NyttBilagModal/kontoSok';
import type { Kontolister } from './KontoValg';

/** Every account and the active ones, loaded once for an editor's pick lists; a failure goes to `onFeil`. */
export function useKontolister(onFeil: (melding: string) => void): Kontolister | null {
  const [kontoer, settKontoer] = useState<Kontolister | null>(null);
  useEffect(() => {
    let gjeldende = true;
    hentKontolister().then(
      (k) => gjeldende && settKontoer(k),
      (e) => gjeldende && onFeil((e as Error).message),
    );
    return () => {
      gjeldende = false;
    };
    // Loaded once per editor.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return kontoer;
}

/** A whole number as typed, or null (the core then says what is wrong). */
export function heltallFra(tekst: string): number | null {
  const t = tekst.trim();
  return /^-?\d+$/.test(t) ? Number(t) : t === '' ? null : Number.NaN;
}
