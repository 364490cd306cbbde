import type { BrowserOptions, ErrorEvent } from '@sentry/react';
import { APP_VERSJON } from './versjon';

// The reporting library is a third of the page's script; it is fetched only when reporting is
// configured, after the first screen, so a start without it does not parse it at all.
type Rapportering = typeof import('./rapporteringsbibliotek');
let rapportering: Rapportering | null = null;
// What broke a render while the library was still on its way; sent once it has started.
let venter: Array<() => void> | null = null;

// The page address carries the bridge key in its fragment when the UI runs in a browser.
const utenFragment = (verdi: unknown) => (typeof verdi === 'string' ? verdi.replace(/#.*$/s, '') : verdi);

/** Removes who sent the report and from where, before it leaves the machine. */
export function fjernPersondata(rapport: ErrorEvent): ErrorEvent {
  delete rapport.user;
  delete rapport.request;
  delete rapport.server_name;
  for (const spor of rapport.breadcrumbs ?? []) {
    if (!spor.data) continue;
    for (const [felt, verdi] of Object.entries(spor.data)) spor.data[felt] = utenFragment(verdi);
  }
  return rapport;
}

/** Starts crash reporting when an https address is configured; true once it was started. */
export async function initFeilrapportering(
  adresse: string = import.meta.env.VITE_FEILRAPPORT_ADRESSE ?? '',
  ekstra: Partial<BrowserOptions> = {},
): Promise<boolean> {
  const dsn = adresse.trim();
  if (!dsn.startsWith('https://')) return false;
  rapportering = null;
  venter ??= [];
  const Sentry = await import('./rapporteringsbibliotek');
  Sentry.init({
    dsn,
    release: `brakvo@${APP_VERSJON}`,
    environment: 'production',
    // No personal data is collected by default: no user, cookies, headers, bodies or query values.
    dataCollection: {
      userInfo: false,
      cookies: false,
      httpHeaders: false,
      httpBodies: [],
      urlQueryParams: false,
      stackFrameVariables: false,
    },
    tracesSampleRate: 0,
    beforeSend: fjernPersondata,
    ...ekstra,
  });
  rapportering = Sentry;
  for (const send of venter ?? []) send();
  venter = null;
  return true;
}

/** Reports what broke a render, when reporting is on; otherwise it stays on the machine. */
export function rapporterRenderfeil(feil: unknown, komponentstabel: string | null | undefined): void {
  const send = () =>
    rapportering?.captureException(feil, { contexts: { react: { componentStack: komponentstabel ?? '' } } });
  if (rapportering) send();
  else venter?.push(send);
}
