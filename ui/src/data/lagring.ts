// The one way a page saves a file: the owner picks the path in the host's save dialog, and a core
// command writes the file there (checking the path against the write scope again).
import { invoke } from './bridge';

export interface Filfilter {
  name: string;
  extensions: string[];
}

/** The last component of a saved path, either separator. */
export const filnavnAv = (sti: string) => sti.split(/[\\/]/).pop() ?? sti;

/** The save dialog offering `filnavn`; null when the owner cancelled. */
export function velgLagreSti(filnavn: string, filter: Filfilter): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|save', { defaultPath: filnavn, filters: [filter] });
}

/** Picks the path, then lets `skriv` have the core write to it; null when the owner cancelled. */
export async function lagreFil<T>(
  filnavn: string,
  filter: Filfilter,
  skriv: (sti: string) => Promise<T>,
): Promise<T | null> {
  const sti = await velgLagreSti(filnavn, filter);
  return sti ? skriv(sti) : null;
}

/**
 * Hands bytes to the web view as a page download under `filnavn` (where it lands is the web
 * view's choice): the way out in a browser, which has no save dialog behind the bridge.
 */
export function lastNed(filnavn: string, base64: string, mimeType: string): void {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const adresse = URL.createObjectURL(new Blob([bytes], { type: mimeType }));
  const lenke = document.createElement('a');
  lenke.href = adresse;
  lenke.download = filnavn;
  lenke.click();
  setTimeout(() => URL.revokeObjectURL(adresse), 0);
}
