// The core's clock. A form's date starts from here, never from the browser, so a clock set for
// the run (tests, BRAKVO_NOW) holds for the page too.
import { invoke } from './bridge';

export const klokke = {
  /** Today's local date, "YYYY-MM-DD". */
  iDag: () => invoke<string>('klokke.iDag'),
};
