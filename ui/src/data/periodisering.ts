// Typed proxies of the accrual screen's core commands.
import { invoke } from './bridge';
import type { Periodisering } from './periodiseringDb';
import type { Bokforingskjoring, Kjopsforslag } from './periodiskeKjoringer';
import type { Desimal } from './verdier';

export type Plantilstand = 'inaktiv' | 'lopende' | 'ferdig';

export interface Planvisning {
  periodisering: Periodisering;
  tilstand: Plantilstand;
  forlopt: number;
  /** Months with a posting. */
  postert: number;
  /** Months up to this one not yet posted. */
  forfalte: number;
  framdrift: number;
  maanedlig: Desimal;
  /** The prepayment is not in the books: the voucher to offer, else null. */
  kjopMangler: Kjopsforslag | null;
}

export interface Periodiseringsoversikt {
  aar: number;
  maaned: number;
  /** "Mar 2025": the month the post button posts up to (the core's today). */
  periodeNavn: string;
  planer: Planvisning[];
}

export type PeriodiseringFelter = Omit<Periodisering, 'id' | 'opprettet' | 'bilagIdOpprinnelig'> & {
  id?: number;
  bilagIdOpprinnelig?: number | null;
};

export const periodisering = {
  oversikt: () => invoke<Periodiseringsoversikt>('periodisering.oversikt'),
  lagre: (p: PeriodiseringFelter) => invoke<number>('periodisering.lagre', { periodisering: p }),
  /** The question before a stored plan with posted months is changed; null when there is none. */
  endringSporsmaal: (p: PeriodiseringFelter) =>
    invoke<string | null>('periodisering.endringSporsmaal', { periodisering: p }),
  bokfor: () => invoke<Bokforingskjoring>('periodisering.bokfor'),
};

export interface Periodiseringsberegning {
  perMaaned: Desimal;
  totalt: Desimal;
}

export const beregnPeriodisering = (totalBeloep: Desimal | null, antallMaaneder: number | null) =>
  invoke<Periodiseringsberegning>('periodisering.beregn', { totalBeloep, antallMaaneder });
