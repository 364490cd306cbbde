// Typed proxy of the liquidity forecast. Amounts are decimal texts, already rounded to øre by the core.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface ForventetPost {
  dato: string;
  beskrivelse: string;
  /** Positive in, negative out. */
  beloep: Desimal;
  type: 'inn' | 'ut';
  kategori: 'Faktura' | 'Fast kostnad';
}

export interface Prognosemaaned {
  aar: number;
  mnd: number;
  /** "Jan 2026". */
  navn: string;
  inn: Desimal;
  ut: Desimal;
  netto: Desimal;
  prognose: Desimal;
}

export interface Likviditetsprognose {
  poster: ForventetPost[];
  maaneder: Prognosemaaned[];
  startsaldo: Desimal;
  totalInn: Desimal;
  totalUt: Desimal;
  netto: Desimal;
  sluttprognose: Desimal;
  /** Some month's forecast is below zero. */
  negativ: boolean;
}

export const likviditet = {
  prognose: (maaneder: 3 | 6 | 12) => invoke<Likviditetsprognose>('likviditet.prognose', { maaneder }),
};
