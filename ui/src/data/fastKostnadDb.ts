// Typed proxies of the fixed-cost repository's core commands.
import { invoke } from './bridge';
import type { Base64, Desimal } from './verdier';

export type FastKostnadFrekvens = 'manedlig' | 'kvartalsvis' | 'halvarlig' | 'arlig';

export interface FastKostnad {
  id: number;
  navn: string;
  leverandor: string;
  beloep: Desimal;
  mvaSats: Desimal;
  kontoNr: number;
  motkontoNr: number;
  frekvens: FastKostnadFrekvens;
  nesteForfall: string;
  aktiv: boolean;
  notater: string;
  opprettet: string;
  standardKvitteringData: Base64 | null;
  standardKvitteringFilnavn: string;
  standardKvitteringMime: string;
  /** What the stored row holds that the core cannot read; null when it reads whole. */
  skade?: string | null;
}

export type NyFastKostnad = Omit<
  FastKostnad,
  'id' | 'opprettet' | 'standardKvitteringData' | 'standardKvitteringFilnavn' | 'standardKvitteringMime' | 'skade'
>;

export const fastKostnadDb = {
  alle: () => invoke<FastKostnad[]>('fastKostnadDb.alle'),
  aktive: () => invoke<FastKostnad[]>('fastKostnadDb.aktive'),
  forfalte: () => invoke<FastKostnad[]>('fastKostnadDb.forfalte'),
  opprett: (kostnad: NyFastKostnad) => invoke<number>('fastKostnadDb.opprett', { kostnad }),
  oppdater: (kostnad: NyFastKostnad & { id: number }) => invoke<null>('fastKostnadDb.oppdater', { kostnad }),
  settStandardKvittering: (id: number, data: Base64 | null, filnavn: string, mimeType: string) =>
    invoke<null>('fastKostnadDb.settStandardKvittering', { id, data, filnavn, mimeType }),
  settNesteForfall: (id: number, dato: string) => invoke<null>('fastKostnadDb.settNesteForfall', { id, dato }),
  settAktiv: (id: number, aktiv: boolean) => invoke<null>('fastKostnadDb.settAktiv', { id, aktiv }),
  slett: (id: number) => invoke<null>('fastKostnadDb.slett', { id }),
};
