// Typed proxies of the driving log's trip commands.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Kjorebok {
  id: number;
  dato: string;
  fra: string;
  til: string;
  formal: string;
  kilometer: Desimal;
  sats: Desimal;
  // Kilometres × rate, worked out by the core when the trip is saved.
  beloep: Desimal;
  bilagId: number | null;
  opprettet: string;
  /** What the stored row holds that the core cannot read; null when it reads whole. */
  skade?: string | null;
}

export type NyKjoring = Pick<Kjorebok, 'dato' | 'fra' | 'til' | 'formal' | 'kilometer' | 'sats'>;

export const kjorebokDb = {
  alle: () => invoke<Kjorebok[]>('kjorebokDb.alle'),
  iAar: (aar: number) => invoke<Kjorebok[]>('kjorebokDb.iAar', { aar }),
  finn: (id: number) => invoke<Kjorebok | null>('kjorebokDb.finn', { id }),
  ikkeBokfort: () => invoke<Kjorebok[]>('kjorebokDb.ikkeBokfort'),
  opprett: (tur: NyKjoring) => invoke<number>('kjorebokDb.opprett', { tur }),
  oppdater: (tur: NyKjoring & { id: number }) => invoke<null>('kjorebokDb.oppdater', { tur }),
  slett: (id: number) => invoke<null>('kjorebokDb.slett', { id }),
};
