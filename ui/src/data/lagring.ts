// The one way a page saves a file: the owner picks the path in the host's save dialog, and a core
// command writes the file there (checking the path against the write scope again). In a browser
// against --serve the host has no dialog: it offers a private path instead, and what the core
// wrote there is handed to the browser as a download.
import { BroFeil, iNettleser, invoke } from './bridge';
import type { Base64 } from './verdier';
import { FEILKODE } from './feilkoder';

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
  if (!sti) return null;
  const svar = await skriv(sti);
  if (iNettleser()) await leverNedlasting(sti);
  return svar;
}

interface Nedlasting {
  filnavn: string;
  mimeType: string;
  data: Base64;
}

type Nedlastingslytter = (melding: string) => void;
const lyttere = new Set<Nedlastingslytter>();

/** The shell shows what the browser downloaded; returns the unsubscribe. */
export function paaNedlasting(lytter: Nedlastingslytter): () => void {
  lyttere.add(lytter);
  return () => lyttere.delete(lytter);
}

export const nedlastetMelding = (filnavn: string) =>
  `Nettleseren har ingen lagringsdialog, så filen ble lastet ned som «${filnavn}».`;

// A path the host scripted for a test (or picked natively) has no download waiting: nothing to hand over.
async function leverNedlasting(sti: string): Promise<void> {
  let n: Nedlasting;
  try {
    n = await invoke<Nedlasting>('plugin:fs|read_file', { path: sti });
  } catch (e) {
    if (e instanceof BroFeil && e.kode === FEILKODE.ingenNedlasting) return;
    throw e;
  }
  lastNed(n.filnavn, n.data, n.mimeType);
  for (const l of lyttere) l(nedlastetMelding(n.filnavn));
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

/** The bytes of a file the owner picked or dropped (FileReader: every web view and the test DOM have it). */
export function lesBytes(fil: Blob): Promise<ArrayBuffer> {
  return new Promise((ok, feil) => {
    const leser = new FileReader();
    leser.onload = () => ok(leser.result as ArrayBuffer);
    leser.onerror = () => feil(leser.error);
    leser.readAsArrayBuffer(fil);
  });
}

/** A file the owner picked or dropped, read in the page to go to the core as base64. */
export async function lesSomBase64(fil: Blob): Promise<Base64> {
  const bytes = new Uint8Array(await lesBytes(fil));
  let binaer = '';
  const bit = 0x8000;
  for (let i = 0; i < bytes.length; i += bit) binaer += String.fromCharCode(...bytes.subarray(i, i + bit));
  return btoa(binaer);
}
