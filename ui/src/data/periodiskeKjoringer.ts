// What one run of a periodic posting replies: the count and sum posted, the summary line, and
// every message of the run (units passed over and the error that stopped it).
import type { Desimal } from './verdier';

export interface Bokforingskjoring {
  antall: number;
  sum: Desimal;
  melding: string;
  feil: string[];
  stoppet: boolean;
}
