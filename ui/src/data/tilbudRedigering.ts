// Typed proxies of the quote editor's core commands. Lines cross as the invoice editor's do.
import { invoke } from './bridge';
import type { Utkastlinje } from './fakturaRedigering';
import type { Kunde } from './kundeDb';
import type { Prosjekt } from './prosjektDb';
import type { Heltallssummer } from './tilbudListe';
import type { Desimal } from './verdier';

export interface TilbudAapning {
  kunder: Kunde[];
  prosjekter: Prosjekt[];
  // An offer: the number is allocated when the quote is written.
  nesteTilbudsnummer: number;
  iDag: string;
  gyldigTil: string;
  standardMvaSats: Desimal;
}

export interface Tilbudsutkast {
  tilbudId: number | null;
  kundeId: number | null;
  prosjektId: number | null;
  tittel: string;
  beskrivelse: string;
  dato: string;
  gyldigTil: string;
  notat: string;
  // "Lagre og marker sendt"; else a new quote is a draft and an edit keeps its status.
  markerSendt: boolean;
  linjer: Utkastlinje[];
}

export const tilbudRedigering = {
  aapne: () => invoke<TilbudAapning>('tilbudRedigering.aapne'),
  beregn: (linjer: Utkastlinje[]) => invoke<Heltallssummer>('tilbudRedigering.beregn', { linjer }),
  lagre: (utkast: Tilbudsutkast) => invoke<{ id: number; nummer: number }>('tilbudRedigering.lagre', { ...utkast }),
};
