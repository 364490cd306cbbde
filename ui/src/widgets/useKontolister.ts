import { useState } from 'react';
import { hentKontolister } from '../dialoger/NyttBilagModal/kontoSok';
import type { Kontolister } from './KontoValg';
import { useSisteSvar } from './useSisteSvar';

/** Every account and the active ones, loaded once for an editor's pick lists; a failure goes to `onFeil`. */
export function useKontolister(onFeil: (melding: string) => void): Kontolister | null {
  const [kontoer, settKontoer] = useState<Kontolister | null>(null);
  // Loaded once per editor.
  useSisteSvar(hentKontolister, [], { svar: settKontoer, feil: onFeil });
  return kontoer;
}

/** A whole number as typed, or null (the core then says what is wrong). */
export function heltallFra(tekst: string): number | null {
  const t = tekst.trim();
  return /^-?\d+$/.test(t) ? Number(t) : t === '' ? null : Number.NaN;
}
