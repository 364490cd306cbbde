// Typed proxies of the fixed-asset screen's core commands.
import { invoke } from './bridge';
import type { Eiendel } from './eiendelDb';
import type { Bokforingskjoring, Kjopsforslag } from './periodiskeKjoringer';
import type { Desimal } from './verdier';

export type Eiendelstilstand = 'inaktiv' | 'aktiv' | 'ferdig';

export interface Eiendelsvisning {
  eiendel: Eiendel;
  tilstand: Eiendelstilstand;
  aarSidenKjop: number;
  framdrift: number;
  aarlig: Desimal;
  /** The purchase is not in the books: the voucher to offer, else null. */
  kjopMangler: Kjopsforslag | null;
}

export interface Eiendelsoversikt {
  /** The year the post button posts up to (the core's today). */
  aar: number;
  eiendeler: Eiendelsvisning[];
}

export type EiendelFelter = Omit<Eiendel, 'id' | 'opprettet' | 'avskrivningsMetode'> & { id?: number };

export const eiendeler = {
  oversikt: () => invoke<Eiendelsoversikt>('eiendeler.oversikt'),
  lagre: (eiendel: EiendelFelter) => invoke<number>('eiendeler.lagre', { eiendel }),
  /** The question before a stored asset with posted years is changed; null when there is none. */
  endringSporsmaal: (eiendel: EiendelFelter) => invoke<string | null>('eiendeler.endringSporsmaal', { eiendel }),
  bokfor: () => invoke<Bokforingskjoring>('eiendeler.bokfor'),
};

export interface Avskrivningsberegning {
  aarlig: Desimal;
  maanedlig: Desimal;
}

export const beregnAvskrivning = (kjopBeloep: Desimal | null, levetidAar: number | null) =>
  invoke<Avskrivningsberegning>('eiendeler.beregn', { kjopBeloep, levetidAar });
