// Typed proxies of the invoicing screen's core commands: the searched list and one invoice's
// detail. Totals and line amounts cross as decimal text.
import { invoke } from './bridge';
import type { Faktura, Fakturalinje } from './fakturaDb';
import type { Desimal } from './verdier';

export type Palett = 'blue' | 'emerald' | 'rose' | 'amber' | 'purple' | 'neutral';

export interface FakturaRad {
  faktura: Faktura;
  /** "—" without a customer. */
  kundenavn: string;
  totalsum: Desimal;
  statusTekst: string;
  dagerTilForfall: number | null;
  forfalt: boolean;
  forfallsmerke: { tekst: string; farge: Palett } | null;
  flisfarge: Palett;
  /** Credit notes: the number of the invoice they credit. */
  kreditnotaOriginal: number | null;
  /** Status "kreditert": the number of the credit note. */
  kreditertAv: number | null;
  /** What the invoice's row or its lines hold that the core cannot read; its total is then 0. */
  skade?: string | null;
}

export interface Fakturaliste {
  /** All invoices, whatever the search. */
  antall: number;
  treff: FakturaRad[];
}

export interface FakturaDetalj {
  rad: FakturaRad;
  linjer: (Fakturalinje & { beloepEksMva: Desimal })[];
  handlinger: { rediger: boolean; bokfor: boolean; markerBetalt: boolean; krediter: boolean };
  sumEksMva: Desimal;
  sumMva: Desimal;
}

export const fakturaListe = {
  liste: (sok = '') => invoke<Fakturaliste>('fakturaListe.liste', { sok }),
  detalj: (fakturaId: number) => invoke<FakturaDetalj>('fakturaListe.detalj', { fakturaId }),
};
