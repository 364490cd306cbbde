// Typed proxies of the accrual repository's core commands.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Periodisering {
  id: number;
  navn: string;
  totalBeloep: Desimal;
  kontoKostnad: number;
  kontoForskudd: number;
  startDato: string;
  antallMaaneder: number;
  bilagIdOpprinnelig: number | null;
  aktiv: boolean;
  notater: string;
  opprettet: string;
}

export interface PeriodiseringPostering {
  id: number;
  periodiseringId: number;
  periodeAar: number;
  periodeMaaned: number;
  beloep: Desimal;
  bilagId: number | null;
  opprettet: string;
}

export const periodiseringDb = {
  alle: () => invoke<Periodisering[]>('periodiseringDb.alle'),
  aktive: () => invoke<Periodisering[]>('periodiseringDb.aktive'),
  opprett: (periodisering: Omit<Periodisering, 'id' | 'opprettet'>) =>
    invoke<number>('periodiseringDb.opprett', { periodisering }),
  // The payment voucher is kept as stored.
  oppdater: (periodisering: Omit<Periodisering, 'opprettet' | 'bilagIdOpprinnelig'>) =>
    invoke<null>('periodiseringDb.oppdater', { periodisering }),
  slett: (id: number) => invoke<null>('periodiseringDb.slett', { id }),
  posteringer: (periodiseringId: number) =>
    invoke<PeriodiseringPostering[]>('periodiseringDb.posteringer', { periodiseringId }),
  harPostering: (periodiseringId: number, aar: number, maaned: number) =>
    invoke<boolean>('periodiseringDb.harPostering', { periodiseringId, aar, maaned }),
};
