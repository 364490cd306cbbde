// The updater service (check, download with a verified signature, install) and the download's
// progress, which the core reports while the host's service downloads.
import type { OppdateringStatus } from '../dialoger/dialogProps';
import { invoke } from './bridge';
import { feiltekst } from './feiltekst';

export type Sjekkresultat = OppdateringStatus | { tilgjengelig: false; feil?: string };

interface Fremdrift {
  aktiv: boolean;
  mottatt: number;
  totalt: number | null;
}

const MAALING_MS = 250;

/** Asks the configured endpoint; a failing check is an answer with `feil`, never a rejection. */
export async function sjekkOppdatering(): Promise<Sjekkresultat> {
  try {
    return await invoke<Sjekkresultat>('plugin:updater|check', {});
  } catch (e) {
    return { tilgjengelig: false, feil: feiltekst(e) };
  }
}

/**
 * Downloads and installs the version the last check offered, reporting (bytes done, total or null)
 * as it goes, then restarts the program. Any error of the download, the signature, the installer
 * or the restart reaches the caller.
 */
export async function installerOppdatering(fremdrift?: (mottatt: number, totalt: number | null) => void) {
  const maaler = setInterval(() => {
    invoke<Fremdrift>('oppdatering.fremdrift').then(
      (f) => f.aktiv && fremdrift?.(f.mottatt, f.totalt),
      () => undefined,
    );
  }, MAALING_MS);
  try {
    await invoke<null>('plugin:updater|download_and_install', {});
    const f = await invoke<Fremdrift>('oppdatering.fremdrift');
    fremdrift?.(f.mottatt, f.totalt);
  } finally {
    clearInterval(maaler);
  }
  await invoke<null>('plugin:process|restart', {});
}
