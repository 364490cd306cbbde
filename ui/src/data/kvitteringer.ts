// Typed proxies of the receipt reader: reading on a core worker thread (the form polls it), the
// reference rate for a foreign currency, the repair's account suggestions and receipts from a phone.
import { invoke } from './bridge';
import type { Skjemalinje } from './bilagTjeneste';
import type { Base64, Desimal, PerId } from './verdier';

export interface Kontoforslag {
  kontoNummer: number;
  grunn: string;
  konfidens: number;
}

export interface Tolkning {
  raTekst: string;
  beloep: Desimal | null;
  nettoBeloep: Desimal | null;
  dato: string | null;
  leverandor: string | null;
  kontoForslag: Kontoforslag;
  forelaagteKonto: number | null;
  mva: { beloep: Desimal; prosent: number | null } | null;
  valuta: { kode: string; beloep: Desimal; funnetSom: string } | null;
  konfidens: number;
}

export interface Lesefremdrift {
  steg: string;
  side: number;
  sider: number;
  prosent: number;
}

export interface LestKvittering {
  ferdig: true;
  tolkning: Tolkning;
  /** The form's lines as the poll sent them, the empty ones filled from the receipt. */
  linjer: Skjemalinje[];
  status: string;
}

export type Lesestatus = { ferdig: false; fremdrift: Lesefremdrift } | LestKvittering;

export interface Valutakurs {
  valuta: string;
  forespurtDato: string;
  kursDato: string;
  kurs: Desimal;
  kilde: 'norges-bank' | 'cache';
  nokBeloep: Desimal | null;
}

export interface VentendeKvittering {
  id: string;
  filnavn: string;
  mimeType: string;
}

export const kvitteringer = {
  les: (filnavn: string, mimeType: string, data: Base64) =>
    invoke<{ jobbId: number }>('kvitteringer.les', { filnavn, mimeType, data }),
  status: (jobbId: number, linjer: Skjemalinje[]) => invoke<Lesestatus>('kvitteringer.status', { jobbId, linjer }),
  /** Stops a reading the form no longer waits for. */
  avbryt: (jobbId: number) => invoke<Record<string, never>>('kvitteringer.avbryt', { jobbId }),
  /** Line id → the active account the rules suggest for a line without one. */
  forslagHerreloese: () => invoke<PerId<number>>('kvitteringer.forslagHerreloese'),
};

export const valutakurs = {
  hent: (valuta: string, dato: string, beloep: Desimal) =>
    invoke<Valutakurs>('valutakurs.hent', { valuta, dato, beloep }),
};

export const mobilKvittering = {
  start: () => invoke<{ opplastingsUrl: string; qrBilde: string }>('mobilKvittering.start'),
  sjekk: () => invoke<{ kvitteringer: VentendeKvittering[] }>('mobilKvittering.sjekk'),
  hent: (id: string, filnavn: string) =>
    invoke<{ filnavn: string; mimeType: string; data: Base64 }>('mobilKvittering.hent', { id, filnavn }),
};
