// Typed proxies of the onboarding wizard's writes. Each is one transaction in the core.
import { invoke } from './bridge';
import type { Firma } from './firmaDb';

/** The company step's form; an empty text keeps the stored value, the VAT box is always written. */
export type FirmaSkjema = Omit<Firma, 'id' | 'googleMapsApiKey'>;

export const onboarding = {
  /** Stores the trade with its section preset and marks onboarding done. */
  fullfor: (bransje: string) => invoke<null>('onboarding.fullfor', { bransje }),
  /** Saves the company step, then finishes as `fullfor` does. */
  lagreFirma: (bransje: string, firma: FirmaSkjema) => invoke<null>('onboarding.lagreFirma', { bransje, firma }),
};
