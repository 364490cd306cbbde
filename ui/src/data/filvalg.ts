// The host's open dialog: a file or a folder the owner picks, which the core may then read. In a
// browser against --serve the host has none; the browser's own picker is opened instead, and the
// picked file's bytes go to the host, which keeps them as the file the owner picked.
import { BroFeil, invoke } from './bridge';
import { lesSomBase64, type Filfilter } from './lagring';
import { FEILKODE } from './feilkoder';

/** One file; null when the owner cancelled. */
export async function velgFil(filtre: Filfilter | Filfilter[]): Promise<string | null> {
  const filters = Array.isArray(filtre) ? filtre : [filtre];
  try {
    return await invoke<string | null>('plugin:dialog|open', { multiple: false, directory: false, filters });
  } catch (e) {
    if (!(e instanceof BroFeil) || e.kode !== FEILKODE.velgINettleseren) throw e;
  }
  const fil = await nettleserensVelger(filters);
  if (!fil) return null;
  return invoke<string | null>('plugin:dialog|open', {
    nettleserfil: { navn: fil.name, data: await lesSomBase64(fil) },
  });
}

/** One folder; null when the owner cancelled. */
export const velgMappe = (title?: string, defaultPath?: string) =>
  invoke<string | null>('plugin:dialog|open', { multiple: false, directory: true, title, defaultPath });

function nettleserensVelger(filtre: Filfilter[]): Promise<File | null> {
  const endelser = filtre.flatMap((f) => f.extensions);
  const velger = document.createElement('input');
  velger.type = 'file';
  if (!endelser.includes('*')) velger.accept = endelser.map((e) => `.${e}`).join(',');
  return new Promise((svar) => {
    velger.addEventListener('change', () => svar(velger.files?.[0] ?? null), { once: true });
    velger.addEventListener('cancel', () => svar(null), { once: true });
    velger.click();
  });
}
