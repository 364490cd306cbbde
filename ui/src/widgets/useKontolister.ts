import { useState } from 'react';
import { hentKontolister } from '../dialoger/NyttBilagModal/kontoSok';
import { kontoDb } from '../data/kontoDb';
import type { Kontolister } from './KontoValg';
import { useSisteSvar } from './useSisteSvar';

/** Every account, the active ones and the core's list per purpose, loaded once for an editor's pick lists; a
 * failure goes to `onFeil`. */
export function useKontolister(onFeil: (melding: string) => void): Kontolister | null {
  const [kontoer, settKontoer] = useState<Kontolister | null>(null);
  // Loaded once per editor.
  useSisteSvar(hentKontoerMedFormaal, [], { svar: settKontoer, feil: onFeil });
  return kontoer;
}

async function hentKontoerMedFormaal(): Promise<Kontolister> {
  const [lister, formaal] = await Promise.all([hentKontolister(), kontoDb.etterFormaal()]);
  return { ...lister, formaal };
}

/** A whole number as typed, or null (the core then says what is wrong). */
export function heltallFra(tekst: string): number | null {
  const t = tekst.trim();
  return /^-?\d+$/.test(t) ? Number(t) : t === '' ? null : Number.NaN;
}
