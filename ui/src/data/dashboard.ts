// Typed proxy of the start screen's figures, read by the core from one snapshot of the books.
// Amounts are decimal texts rounded to øre; the months' figures are whole kroner.
import { invoke } from './bridge';
import type { Faktura } from './fakturaDb';
import type { FastKostnad } from './fastKostnadDb';
import type { Desimal } from './verdier';

export interface ForfaltFaktura {
  faktura: Faktura;
  kundenavn: string | null;
  total: Desimal;
  /** Calendar days past the due date. */
  dagerForfalt: number;
  /** A mail link with the reminder, when the customer has an address. */
  paaminnelse: string | null;
}

export interface Grafmaaned {
  /** "Mar 26". */
  navn: string;
  inntekt: Desimal;
  kostnad: Desimal;
  /** Bar heights in a plot 100 units high (0 for a negative month). */
  inntektHoyde: Desimal;
  kostnadHoyde: Desimal;
}

export interface ForfallendeKostnad {
  kostnad: FastKostnad;
  /** 0 or fewer: due today or behind. */
  dagerTil: number;
  beloepInkMva: Desimal;
}

export interface Skatteavsetning {
  satserAar: number;
  aarsinntekt: Desimal;
  totalSkatt: Desimal;
  /** Percent, one decimal. */
  effektivSats: Desimal;
  maanedlig: Desimal;
  hittil: Desimal;
}

export interface Oversikt {
  firmaNavn: string;
  /** Today, "YYYY-MM-DD". */
  iDag: string;
  aar: number;
  maaned: number;
  /** Last year's closing plus this year's movements while the year-end is not run. */
  bankSaldo: Desimal;
  omsetning: Desimal;
  omsetningIfjor: Desimal;
  aarsresultatYTD: Desimal;
  /** Against last year, when last year had revenue. */
  endringProsent: number | null;
  forfalteFakturaer: ForfaltFaktura[];
  ikkeForfalteFakturaer: { faktura: Faktura; total: Desimal }[];
  forfalteSum: Desimal;
  ikkeForfalteSum: Desimal;
  maaneder: Grafmaaned[];
  inntekt12: Desimal;
  kostnad12: Desimal;
  resultat12: Desimal;
  nesteFasteKostnader: ForfallendeKostnad[];
  /** None without a positive result this year. */
  skatt: Skatteavsetning | null;
}

export const dashboard = {
  oversikt: () => invoke<Oversikt>('dashboard.oversikt'),
};
