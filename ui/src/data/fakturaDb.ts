// Typed proxies of the invoice repository's core commands.
import { invoke } from './bridge';
import type { Desimal, PerId } from './verdier';

export type Fakturastatus = 'kladd' | 'sendt' | 'betalt' | 'delvis_betalt' | 'forfalt' | 'kreditert';

export interface Faktura {
  id: number;
  nummer: number;
  kundeId: number | null;
  fakturadato: string;
  forfallsdato: string;
  status: Fakturastatus;
  vaarReferanse: string;
  deresReferanse: string;
  kid: string;
  notat: string;
  internNotat: string;
  sendtTidspunkt: string | null;
  epostSendtTidspunkt: string | null;
  bilagsnummer: string | null;
  opprettet: string;
  prosjektId: number | null;
  reverseCharge: boolean;
  /** What the stored row holds that the core cannot read; null when it reads whole. */
  skade?: string | null;
}

// What a line of an invoice, a quote and an invoice template says; each adds its own keys.
export interface Linjeinnhold {
  beskrivelse: string;
  antall: Desimal;
  enhet: string;
  prisPerEnhet: Desimal;
  mvaSats: Desimal;
  rabattProsent: Desimal;
}

export interface Fakturalinje extends Linjeinnhold {
  id: number;
  fakturaId: number;
  /** What the stored row holds that the core cannot read; null when it reads whole. */
  skade?: string | null;
}

export type NyFakturalinje = Omit<Fakturalinje, 'id' | 'fakturaId'>;

// Always saved as a draft; the number is taken when it is written and the reply says which.
export interface NyFaktura {
  kundeId: number | null;
  fakturadato: string;
  forfallsdato: string;
  vaarReferanse: string;
  deresReferanse: string;
  kid: string;
  notat: string;
  internNotat: string;
  prosjektId?: number | null;
  reverseCharge: boolean;
  linjer: NyFakturalinje[];
}

// A draft's editable head and the lines that replace its old ones.
export interface FakturaEndring {
  kundeId: number | null;
  fakturadato: string;
  forfallsdato: string;
  deresReferanse: string;
  notat: string;
  prosjektId?: number | null;
  reverseCharge?: boolean;
  linjer: NyFakturalinje[];
}

export const fakturaDb = {
  alle: () => invoke<Faktura[]>('fakturaDb.alle'),
  aapne: () => invoke<Faktura[]>('fakturaDb.aapne'),
  finn: (id: number) => invoke<Faktura | null>('fakturaDb.finn', { id }),
  linjer: (fakturaId: number) => invoke<Fakturalinje[]>('fakturaDb.linjer', { fakturaId }),
  linjerPerFaktura: () => invoke<PerId<Fakturalinje[]>>('fakturaDb.linjerPerFaktura'),
  nesteFakturanummer: () => invoke<number>('fakturaDb.nesteFakturanummer'),
  opprett: (faktura: NyFaktura) => invoke<{ id: number; nummer: number }>('fakturaDb.opprett', { faktura }),
  // Drafts only; a booked invoice is changed by the edit-by-reversal service.
  oppdater: (id: number, endring: FakturaEndring) => invoke<null>('fakturaDb.oppdater', { id, endring }),
  slett: (id: number) => invoke<null>('fakturaDb.slett', { id }),
};
