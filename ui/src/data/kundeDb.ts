// Typed proxies of the customer repository's core commands.
import { invoke } from './bridge';

export interface Kunde {
  id: number;
  nummer: number;
  navn: string;
  organisasjonsnummer: string;
  adresse: string;
  postnummer: string;
  poststed: string;
  land: string;
  epost: string;
  telefon: string;
  kontaktperson: string;
  betalingsfristDager: number;
  notater: string;
  opprettet: string;
}

// The number shown in the editor is an offer; the reply says which number was written.
export type NyKunde = Omit<Kunde, 'id' | 'nummer' | 'opprettet'>;

// What the customer editor sends: its payment-days field as typed. The core checks it and refuses
// anything but a whole number of days with the editor's message.
export type KundeFelter = Omit<NyKunde, 'betalingsfristDager'> & { betalingsfristDager: number | string };

export const kundeDb = {
  alle: () => invoke<Kunde[]>('kundeDb.alle'),
  finn: (id: number) => invoke<Kunde | null>('kundeDb.finn', { id }),
  nesteKundenummer: () => invoke<number>('kundeDb.nesteKundenummer'),
  opprett: (kunde: KundeFelter) => invoke<{ id: number; nummer: number }>('kundeDb.opprett', { kunde }),
  oppdater: (kunde: KundeFelter & { id: number }) => invoke<null>('kundeDb.oppdater', { kunde }),
  // Refused while the customer has quotes.
  slettSporsmaal: (id: number) => invoke<string>('kundeDb.slettSporsmaal', { id }),
  slett: (id: number) => invoke<null>('kundeDb.slett', { id }),
};
