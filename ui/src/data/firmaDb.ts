// Typed proxies of the company row. The form sends only the fields it edits.
import { invoke } from './bridge';

export interface Firma {
  id: number;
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
  googleMapsApiKey: string;
}

export type FirmaEndring = Partial<Omit<Firma, 'id'>>;

export const firmaDb = {
  hent: () => invoke<Firma | null>('firmaDb.hent'),
  oppdater: (id: number, endring: FirmaEndring) => invoke<null>('firmaDb.oppdater', { id, endring }),
};
