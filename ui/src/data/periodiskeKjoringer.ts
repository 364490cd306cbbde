// What one run of a periodic posting replies: the count and sum posted, the summary line, and
// every message of the run (units passed over and the error that stopped it).
import type { Desimal } from './verdier';

/** The purchase voucher a card offers to open prefilled: its debit line on the asset or prepaid account. */
export interface Kjopsforslag {
  kontoId: number;
  kontonummer: number;
  beloep: Desimal;
  dato: string;
  beskrivelse: string;
  /** The voucher's lines as far as the core knows them (with the input VAT of a VAT-registered owner). */
  linjer: { kontoId: number | null; debet: Desimal | null; kredit: Desimal | null; mvaKode: number | null }[];
}

export interface Bokforingskjoring {
  antall: number;
  sum: Desimal;
  melding: string;
  feil: string[];
  stoppet: boolean;
}
