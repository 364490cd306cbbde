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
}

export interface Bokforingskjoring {
  antall: number;
  sum: Desimal;
  melding: string;
  feil: string[];
  stoppet: boolean;
}
