// Typed proxies of the warranty-work screen's core commands: the list with its figures, and the
// CSV list as bytes (a page download) or written by the core to a path picked in the save dialog.
import { invoke } from './bridge';
import type { FakturafriTime } from './timeregistreringDb';
import type { Base64, Desimal } from './verdier';

export interface Garantifilter {
  prosjektId: number | null;
  /** Empty for none. */
  fraDato: string;
  tilDato: string;
}

export interface Garantitime {
  time: FakturafriTime;
  timerTekst: string;
  /** Whole kroner; null when no rate applies. */
  verdiKr: Desimal | null;
}

export interface Garantiprosjekt {
  prosjektId: number;
  navn: string;
  timerTekst: string;
  verdiKr: Desimal;
}

export interface Garantioversikt {
  rader: Garantitime[];
  totalTimerTekst: string;
  antall: number;
  totalVerdiKr: Desimal;
  perProsjekt: Garantiprosjekt[];
  prosjekter: { id: number; navn: string }[];
  filterAktivt: boolean;
}

export interface Garantifil {
  filnavn: string;
  mimeType: string;
  innholdBase64: Base64;
}

export const CSV_FILTER = { name: 'CSV', extensions: ['csv'] };

export const garantiarbeid = {
  oversikt: (f: Garantifilter) => invoke<Garantioversikt>('garantiarbeid.oversikt', { ...f }),
  fil: (f: Garantifilter) => invoke<Garantifil>('garantiarbeid.fil', { ...f }),
  lagre: (f: Garantifilter, sti: string) => invoke<string>('garantiarbeid.lagre', { ...f, sti }),
};
