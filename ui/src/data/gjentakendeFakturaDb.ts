// Typed proxies of the invoice-template repository's core commands.
import { invoke } from './bridge';
import type { Linjeinnhold } from './fakturaDb';

export type Frekvens = 'manedlig' | 'hver_andre_mnd' | 'kvartalsvis' | 'aarlig';

export interface GjentakendeFaktura {
  id: number;
  kundeId: number;
  navn: string;
  frekvens: Frekvens;
  startDato: string;
  sluttDato: string | null;
  nesteDato: string;
  forfallsdager: number;
  aktiv: boolean;
  vaarReferanse: string;
  deresReferanse: string;
  notat: string;
  internNotat: string;
  sisteGenerert: string | null;
  antallGenererte: number;
  opprettet: string;
  oppdatert: string;
}

export interface GjentakendeFakturaLinje extends Linjeinnhold {
  id: number;
  gjentakendeFakturaId: number;
  rekkefolge: number;
}

// A line without `rekkefolge` takes its position.
export type NyMallinje = Omit<GjentakendeFakturaLinje, 'id' | 'gjentakendeFakturaId' | 'rekkefolge'> & {
  rekkefolge?: number;
};

export type NyMal = Omit<GjentakendeFaktura, 'id' | 'sisteGenerert' | 'antallGenererte' | 'opprettet' | 'oppdatert'> & {
  linjer: NyMallinje[];
};

// Only the given fields are written; null clears the end date.
export type MalEndringer = Partial<Omit<GjentakendeFaktura, 'id' | 'opprettet' | 'oppdatert'>>;

export const gjentakendeFakturaDb = {
  alle: () => invoke<GjentakendeFaktura[]>('gjentakendeFakturaDb.alle'),
  aktive: () => invoke<GjentakendeFaktura[]>('gjentakendeFakturaDb.aktive'),
  finn: (id: number) => invoke<GjentakendeFaktura | null>('gjentakendeFakturaDb.finn', { id }),
  linjer: (malId: number) => invoke<GjentakendeFakturaLinje[]>('gjentakendeFakturaDb.linjer', { malId }),
  opprett: (mal: NyMal) => invoke<number>('gjentakendeFakturaDb.opprett', { mal }),
  // With `linjer` the template's lines are replaced in the same step.
  oppdater: (id: number, endringer: MalEndringer, linjer?: NyMallinje[]) =>
    invoke<null>('gjentakendeFakturaDb.oppdater', linjer === undefined ? { id, endringer } : { id, endringer, linjer }),
  slett: (id: number) => invoke<null>('gjentakendeFakturaDb.slett', { id }),
};
