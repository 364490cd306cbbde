// Typed proxies of the voucher repository's core commands.
import { invoke } from './bridge';
import type { Desimal, PerId } from './verdier';

export interface Bilag {
  id: number;
  nummer: string;
  sekvensnummer: number;
  regnskapsaar: number;
  dato: string;
  beskrivelse: string;
  postert: boolean;
  postertTidspunkt: string | null;
  reverseringAv: string | null;
  opprettet: string;
  slettetTidspunkt: string | null;
  prosjektId: number | null;
  /** What the stored row holds that the core cannot read; null when it reads whole. */
  skade?: string | null;
}

/** The years a year field offers: the books' first year to next year, and this year. */
export interface Aarsrom {
  forste: number;
  siste: number;
  iAar: number;
}

export interface Bilagslinje {
  id: number;
  bilagId: number;
  kontoId: number | null;
  debet: Desimal;
  kredit: Desimal;
  beskrivelse: string;
  mvaKode: number;
  /** What the stored row holds that the core cannot read; null when it reads whole. */
  skade?: string | null;
}

export type NyBilagslinje = Pick<Bilagslinje, 'kontoId' | 'debet' | 'kredit' | 'beskrivelse' | 'mvaKode'>;

// The number is taken when the voucher is written; the reply says which it got.
export interface NyttBilag {
  regnskapsaar: number;
  dato: string;
  beskrivelse: string;
  postert: boolean;
  postertTidspunkt?: string | null;
  reverseringAv?: string | null;
  prosjektId?: number | null;
  linjer: NyBilagslinje[];
}

export interface Bilagsnummer {
  sekvens: number;
  nummer: string;
}

export interface HerreloestBilag {
  bilag: Bilag;
  linjer: Bilagslinje[];
  utenKonto: Bilagslinje[];
}

export const bilagDb = {
  alle: () => invoke<Bilag[]>('bilagDb.alle'),
  slettede: () => invoke<Bilag[]>('bilagDb.slettede'),
  antallSlettede: () => invoke<number>('bilagDb.antallSlettede'),
  iAar: (aar: number) => invoke<Bilag[]>('bilagDb.iAar', { aar }),
  finn: (id: number) => invoke<Bilag | null>('bilagDb.finn', { id }),
  finnByNummer: (nummer: string) => invoke<Bilag | null>('bilagDb.finnByNummer', { nummer }),
  linjer: (bilagId: number) => invoke<Bilagslinje[]>('bilagDb.linjer', { bilagId }),
  linjerPerBilag: (aar?: number) =>
    invoke<PerId<Bilagslinje[]>>('bilagDb.linjerPerBilag', aar === undefined ? {} : { aar }),
  linjerPerBilagSlettede: () => invoke<PerId<Bilagslinje[]>>('bilagDb.linjerPerBilagSlettede'),
  nesteBilagsnummer: (aar: number) => invoke<Bilagsnummer>('bilagDb.nesteBilagsnummer', { aar }),
  aarsrom: () => invoke<Aarsrom>('bilagDb.aarsrom'),
  finnHerreloese: () => invoke<HerreloestBilag[]>('bilagDb.finnHerreloese'),
  antallHerreloese: () => invoke<number>('bilagDb.antallHerreloese'),
  opprett: (bilag: NyttBilag) => invoke<{ id: number; nummer: string }>('bilagDb.opprett', { bilag }),
  poster: (id: number) => invoke<null>('bilagDb.poster', { id }),
  slett: (id: number) => invoke<null>('bilagDb.slett', { id }),
  gjenopprett: (id: number) => invoke<null>('bilagDb.gjenopprett', { id }),
  endeligSlett: (id: number) => invoke<null>('bilagDb.endeligSlett', { id }),
  tomPapirkurv: () => invoke<number>('bilagDb.tomPapirkurv'),
  reverser: (id: number) => invoke<string>('bilagDb.reverser', { id }),
  // One account id, or one per line without account in line order.
  rettHerreloestBilag: (id: number, kontoer: number | (number | null)[]) =>
    invoke<{ motbilag: string; korrigert: string }>('bilagDb.rettHerreloestBilag', { id, kontoer }),
};
