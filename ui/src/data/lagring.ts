// The one way a page saves a file: the owner picks the path in the host's save dialog, and a core
// command writes the file there (checking the path against the write scope again).
import { invoke } from './bridge';

export interface Filfilter {
  name: string;
  extensions: string[];
}

/** The save dialog offering `filnavn`; null when the owner cancelled. */
export function velgLagreSti(filnavn: string, filter: Filfilter): Promise<string | null> {
  return invoke<string | null>('plugin:dialog|save', { defaultPath: filnavn, filters: [filter] });
}

/** Picks the path, then lets `skriv` have the core write to it; null when the owner cancelled. */
export async function lagreFil<T>(filnavn: string, filter: Filfilter, skriv: (sti: string) => Promise<T>): Promise<T | null> {
  const sti = await velgLagreSti(filnavn, filter);
  return sti ? skriv(sti) : null;
}
