// Typed proxies of the fixed-cost screen's core commands.
import { invoke } from './bridge';
import type { FastKostnad, NyFastKostnad } from './fastKostnadDb';
import type { Bokforingskjoring } from './periodiskeKjoringer';
import type { Base64, Desimal } from './verdier';

export interface Kostnadsvisning {
  /** Without the receipt's bytes; kvitteringStorrelse says how many there are. */
  kostnad: FastKostnad;
  kvitteringStorrelse: number;
  forfalt: boolean;
  /** Periods due up to today. */
  antallForfalte: number;
  frekvensNavn: string;
  inklMva: Desimal;
}

export interface Kostnadsoversikt {
  kostnader: Kostnadsvisning[];
  /** Due periods of all costs together. */
  antallForfalte: number;
  sumForfalte: Desimal;
}

/** A new receipt, or `{ data: null }` to remove it; leave it out to keep the stored one. */
export interface Kvitteringsendring {
  data: Base64 | null;
  filnavn?: string;
  mimeType?: string;
}

export const fasteKostnader = {
  oversikt: () => invoke<Kostnadsoversikt>('fasteKostnader.oversikt'),
  lagre: (kostnad: NyFastKostnad & { id?: number }, kvittering?: Kvitteringsendring) =>
    invoke<number>('fasteKostnader.lagre', kvittering ? { kostnad, kvittering } : { kostnad }),
  bokfor: () => invoke<Bokforingskjoring>('fasteKostnader.bokfor'),
};
