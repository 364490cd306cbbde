// Typed proxies of the invoice editor's core commands. A line's number fields cross as decimal
// text, or null while the field is empty.
import { invoke } from './bridge';
import type { Kunde } from './kundeDb';
import type { Prosjekt } from './prosjektDb';
import type { Desimal } from './verdier';

export interface Utkastlinje {
  beskrivelse: string;
  antall: Desimal | null;
  enhet: string;
  prisPerEnhet: Desimal | null;
  mvaSats: Desimal;
  rabattProsent: Desimal | null;
  /** The hour entries an import summed into the line; marked billed when the line is saved. */
  timeIder?: number[];
  /** The stored line of the edited invoice it was opened from; its hours stay with it. */
  linjeId?: number;
}

export interface Aapningsdata {
  kunder: Kunde[];
  // An offer: the number is allocated when the invoice is written.
  nesteFakturanummer: number;
  prosjekter: Prosjekt[];
  betalingsfristDager: number;
  // Today by the core's clock: a new invoice's date.
  iDag: string;
  // A new line's VAT rate: 25 for a VAT-registered company, else 0.
  standardMvaSats: Desimal;
}

export interface Redigeringssummer {
  linjesummer: Desimal[];
  sumEksMva: Desimal;
  sumMva: Desimal;
  totalsum: Desimal;
  gyldig: boolean;
  // The question to ask before booking a 0 % line of a VAT-registered company.
  nullMvaAdvarsel: string | null;
}

export interface UfakturerteTimer {
  ider: number[];
  antallTekst: string;
  totalTekst: string;
  /** New lines: none was opened from a stored line. */
  linjer: Omit<Utkastlinje, 'linjeId'>[];
}

export interface Fakturautkast {
  fakturaId: number | null;
  kundeId: number | null;
  fakturadato: string;
  betalingsfristDager: number;
  prosjektId: number | null;
  deresReferanse: string;
  notat: string;
  reverseCharge: boolean;
  linjer: Utkastlinje[];
  bokfor: boolean;
}

export interface LagretFaktura {
  fakturaId: number;
  nummer: number;
  bilagsnummer: string | null;
}

export const fakturaRedigering = {
  // With the edited invoice's dates, its payment days; else those of the settings.
  aapne: (redigert?: { fakturadato: string; forfallsdato: string }) =>
    invoke<Aapningsdata>('fakturaRedigering.aapne', redigert ? { redigert } : {}),
  beregn: (kundeId: number | null, linjer: Utkastlinje[], reverseCharge: boolean) =>
    invoke<Redigeringssummer>('fakturaRedigering.beregn', { kundeId, linjer, reverseCharge }),
  ufakturerteTimer: (prosjektId: number) =>
    invoke<UfakturerteTimer>('fakturaRedigering.ufakturerteTimer', { prosjektId }),
  // One transaction: the invoice, its booking when asked and the hours its lines carry marked billed.
  lagre: (utkast: Fakturautkast) => invoke<LagretFaktura>('fakturaRedigering.lagre', { ...utkast }),
};
