// Typed proxies of the fixed-asset repository's core commands.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Eiendel {
  id: number;
  navn: string;
  leverandor: string;
  kjopDato: string;
  kjopBeloep: Desimal;
  levetidAar: number;
  avskrivningsMetode: 'lineaer' | 'saldo';
  kontoEiendel: number;
  kontoAvskrivning: number;
  aktiv: boolean;
  notater: string;
  opprettet: string;
}

export interface Avskrivning {
  id: number;
  eiendelId: number;
  periodeAar: number;
  // 0 for a yearly depreciation.
  periodeMaaned: number;
  beloep: Desimal;
  bilagId: number | null;
  opprettet: string;
}

export const eiendelDb = {
  alle: () => invoke<Eiendel[]>('eiendelDb.alle'),
  aktive: () => invoke<Eiendel[]>('eiendelDb.aktive'),
  opprett: (eiendel: Omit<Eiendel, 'id' | 'opprettet'>) => invoke<number>('eiendelDb.opprett', { eiendel }),
  oppdater: (eiendel: Omit<Eiendel, 'opprettet'>) => invoke<null>('eiendelDb.oppdater', { eiendel }),
  slett: (id: number) => invoke<null>('eiendelDb.slett', { id }),
  avskrivninger: (eiendelId: number) => invoke<Avskrivning[]>('eiendelDb.avskrivninger', { eiendelId }),
  harAvskrivning: (eiendelId: number, aar: number, maaned: number) =>
    invoke<boolean>('eiendelDb.harAvskrivning', { eiendelId, aar, maaned }),
};
