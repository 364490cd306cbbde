import { feiltekst } from './feiltekst';
import { FEILKODE } from './feilkoder';
// The one way the page talks to the host: POST /ipc on its own origin with the run's invoke key.
// A reply is the command's JSON value; a failure rejects with a BroFeil carrying `feil` and `kode`.

declare global {
  interface Window {
    // Placed by the window's injected script (the desktop program).
    __BRAKVO_NOKKEL__?: string;
  }
}

export interface Feilsvar {
  feil: string;
  kode: string | null;
  [felt: string]: unknown;
}

export class BroFeil extends Error implements Feilsvar {
  readonly feil: string;
  readonly kode: string | null;
  readonly felt: Record<string, unknown>;
  [felt: string]: unknown;

  constructor(svar: Feilsvar) {
    super(svar.feil);
    this.name = 'BroFeil';
    const { feil, kode, ...felt } = svar;
    this.feil = feil;
    this.kode = kode;
    this.felt = felt;
  }
}

const NOKKEL_LAGER = 'brakvo:nokkel';
const NOKKEL_I_ADRESSE = /(?:^#|&)key=([0-9a-f]{64})(?=&|$)/;

// From the injected script, else from the --serve address's fragment (removed from the address bar
// at once, and kept for reloads of this tab only).
function lesNokkel(): string | null {
  if (window.__BRAKVO_NOKKEL__) return window.__BRAKVO_NOKKEL__;
  const treff = NOKKEL_I_ADRESSE.exec(window.location.hash);
  if (treff) {
    window.sessionStorage.setItem(NOKKEL_LAGER, treff[1]);
    window.history.replaceState(window.history.state, '', window.location.pathname + window.location.search);
    return treff[1];
  }
  return window.sessionStorage.getItem(NOKKEL_LAGER);
}

/** True when the page runs in a browser against `--serve`: no native dialogs behind the bridge. */
export const iNettleser = () => !window.__BRAKVO_NOKKEL__;

let nokkel: string | null | undefined;

export function invokeNokkel(): string | null {
  if (!nokkel) nokkel = lesNokkel();
  return nokkel;
}

function somFeilsvar(verdi: unknown, status: number): Feilsvar {
  if (verdi && typeof verdi === 'object' && typeof (verdi as Feilsvar).feil === 'string') {
    const f = verdi as Feilsvar;
    return { ...f, kode: typeof f.kode === 'string' ? f.kode : null };
  }
  return { feil: `HTTP ${status}`, kode: null };
}

/** The refusal of a call the page gave up (`kode` "avbrutt"): a superseded look-up, say. */
export const avbruttFeil = () => new BroFeil({ feil: 'Avbrutt.', kode: FEILKODE.avbrutt });

/** `signal` gives the call up: its connection to the host is freed at once. */
export async function invoke<T>(
  cmd: string,
  args: Record<string, unknown> = {},
  { signal }: { signal?: AbortSignal } = {},
): Promise<T> {
  const key = invokeNokkel();
  if (!key) throw new BroFeil({ feil: 'Mangler nøkkelen til Brakvo-verten.', kode: FEILKODE.ugyldigNokkel });
  let svar: Response;
  try {
    svar = await fetch('/ipc', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Brakvo-Key': key },
      body: JSON.stringify({ cmd, args }),
      signal,
    });
  } catch (e) {
    if (signal?.aborted) throw avbruttFeil();
    throw new BroFeil({ feil: `Fikk ikke kontakt med Brakvo-verten: ${feiltekst(e)}`, kode: FEILKODE.nettverk });
  }
  const tekst = await svar.text();
  let verdi: unknown = null;
  try {
    verdi = tekst ? JSON.parse(tekst) : null;
  } catch {
    if (svar.ok) throw new BroFeil({ feil: `Ugyldig svar på ${cmd}.`, kode: FEILKODE.ugyldigSvar });
  }
  if (!svar.ok) throw new BroFeil(somFeilsvar(verdi, svar.status));
  return verdi as T;
}
