// Typed proxies of the onboarding wizard's writes. Each is one transaction in the core.
import { invoke } from './bridge';

/** The company step's form; an empty text keeps the stored value, the VAT box is always written. */
export interface FirmaSkjema {
  navn: string;
  organisasjonsnummer: string;
  adresse: string;
  postnummer: string;
  poststed: string;
  epost: string;
  telefon: string;
  bankkonto: string;
  mvaRegistrert: boolean;
  regnskapsaarStart: string;
}

export const onboarding = {
  /** Stores the trade with its section preset and marks onboarding done. */
  fullfor: (bransje: string) => invoke<null>('onboarding.fullfor', { bransje }),
  /** Saves the company step, then finishes as `fullfor` does. */
  lagreFirma: (bransje: string, firma: FirmaSkjema) => invoke<null>('onboarding.lagreFirma', { bransje, firma }),
};
