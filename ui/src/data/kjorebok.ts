// Typed proxies of the driving-log screen's commands in the core, and of the host's map commands
// (the owner's Google Maps key is read by the core; the page never sends it).
import { invoke } from './bridge';
import type { Kjorebok } from './kjorebokDb';
import { utekall } from './utekall';
import type { Desimal } from './verdier';

export interface Kjorebokliste {
  aar: number;
  /** The year's trips, oldest first. */
  turer: Kjorebok[];
  /** Trips the assistant drafted: posted only once the owner approves them on the dashboard. */
  utkast: number[];
  /** The unbooked trips the collective posting takes. */
  ubokforte: number[];
  sumUbokfort: Desimal;
  sumTotalt: Desimal;
  kmTotalt: Desimal;
  /** The state's rate of the year. */
  sats: Desimal;
  /** The question before the collective posting. */
  bekreftelse: string;
}

export interface NyKjoringSkjema {
  dato: string;
  kilometer: Desimal | null;
  sats: Desimal | null;
  fra: string;
  til: string;
  formal: string;
}

export interface Samlebilag {
  bilagsnummer: string;
  antall: number;
  melding: string;
}

export const kjorebok = {
  liste: (aar: number) => invoke<Kjorebokliste>('kjorebok.liste', { aar }),
  lagreKjoring: (k: NyKjoringSkjema) =>
    invoke<number>('kjorebok.lagreKjoring', {
      dato: k.dato,
      kilometer: k.kilometer,
      sats: k.sats,
      fra: k.fra,
      til: k.til,
      formal: k.formal,
    }),
  beregnetFradrag: (kilometer: Desimal | null, sats: Desimal | null) =>
    invoke<Desimal | null>('kjorebok.beregnetFradrag', { kilometer, sats }),
  bokforSamlebilag: (aar: number, kjoringIder: number[]) =>
    invoke<Samlebilag>('kjorebok.bokforSamlebilag', { aar, kjoringIder }),
};

export const kart = {
  /** Kilometres of the route, from the route cache or the map service. */
  avstandKm: (fra: string, til: string) =>
    utekall((signal) => invoke<Desimal>('maps_distance_km', { fra, til }, { signal })),
  /** Stored addresses first, then the map service's suggestions; `signal` gives a superseded one up. */
  adresseforslag: (input: string, signal?: AbortSignal) =>
    utekall((s) => invoke<string[]>('maps_autocomplete', { input }, { signal: s }), signal),
};
