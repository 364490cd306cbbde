// Typed proxies of the opening balances per account and year.
import { invoke } from './bridge';
import type { Desimal, PerId } from './verdier';

export const ibPerAarDb = {
  hent: (kontoId: number, aar: number) => invoke<Desimal | null>('ibPerAarDb.hent', { kontoId, aar }),
  alleForAar: (aar: number) => invoke<PerId<Desimal>>('ibPerAarDb.alleForAar', { aar }),
  sett: (kontoId: number, aar: number, beloep: Desimal) => invoke<null>('ibPerAarDb.sett', { kontoId, aar, beloep }),
  harForAar: (aar: number) => invoke<boolean>('ibPerAarDb.harForAar', { aar }),
};
