import * as Sentry from '@sentry/react';
import type { BrowserOptions, ErrorEvent } from '@sentry/react';
import { APP_VERSJON } from './versjon';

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

/** Starts crash reporting when an https address is configured; true when it was started. */
export function initFeilrapportering(
  adresse: string = import.meta.env.VITE_FEILRAPPORT_ADRESSE ?? '',
  ekstra: Partial<BrowserOptions> = {},
): boolean {
  const dsn = adresse.trim();
  if (!dsn.startsWith('https://')) return false;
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
  return true;
}
