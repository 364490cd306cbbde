// Typed proxies of the receipt reader's learned vendors: the list, most used first, and forgetting
// one entry by the key the list gives it, or all of them.
import { invoke } from './bridge';

export interface LaertLeverandor {
  /** The vendor key, by which the entry is forgotten. */
  nokkel: string;
  leverandor: string;
  kontoId: number;
  antallGanger: number;
  sistBrukt: string;
}

export const laerteLeverandorer = {
  alle: () => invoke<LaertLeverandor[]>('laerteLeverandorer.alle'),
  glem: (nokkel: string) => invoke<null>('laerteLeverandorer.glem', { nokkel }),
  glemAlle: () => invoke<null>('laerteLeverandorer.glemAlle'),
};
