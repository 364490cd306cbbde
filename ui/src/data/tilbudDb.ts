// Typed proxies of the quote repository's core commands.
import { invoke } from './bridge';
import type { Linjeinnhold } from './fakturaDb';

export type Tilbudsstatus = 'kladd' | 'sendt' | 'akseptert' | 'avslatt' | 'utlopt' | 'konvertert';

export interface Tilbud {
  id: number;
  nummer: number;
  kundeId: number;
  prosjektId: number | null;
  tittel: string;
  beskrivelse: string;
  dato: string;
  gyldigTil: string;
  status: Tilbudsstatus;
  sendtTidspunkt: string | null;
  akseptertTidspunkt: string | null;
  konvertertFakturaId: number | null;
  notat: string;
  opprettet: string;
}

export interface Tilbudslinje extends Linjeinnhold {
  id: number;
  tilbudId: number;
  sortering: number;
}

// A line without `sortering` takes its position.
export type NyTilbudslinje = Omit<Tilbudslinje, 'id' | 'tilbudId' | 'sortering'> & { sortering?: number };

export interface NyttTilbud {
  kundeId: number;
  prosjektId: number | null;
  tittel: string;
  beskrivelse: string;
  dato: string;
  gyldigTil: string;
  status: Exclude<Tilbudsstatus, 'konvertert'>;
  notat: string;
  linjer: NyTilbudslinje[];
}

export const tilbudDb = {
  alle: () => invoke<Tilbud[]>('tilbudDb.alle'),
  hent: (id: number) => invoke<Tilbud | null>('tilbudDb.hent', { id }),
  linjer: (tilbudId: number) => invoke<Tilbudslinje[]>('tilbudDb.linjer', { tilbudId }),
  nesteTilbudsnummer: () => invoke<number>('tilbudDb.nesteTilbudsnummer'),
  opprett: (tilbud: NyttTilbud) => invoke<{ id: number; nummer: number }>('tilbudDb.opprett', { tilbud }),
  // Saves an edit: the quote gets a new row under its own number, in one step.
  erstatt: (id: number, tilbud: NyttTilbud) =>
    invoke<{ id: number; nummer: number }>('tilbudDb.erstatt', { id, tilbud }),
  oppdaterStatus: (id: number, status: 'sendt' | 'akseptert' | 'avslatt') =>
    invoke<null>('tilbudDb.oppdaterStatus', { id, status }),
  markerUtlopte: () => invoke<number>('tilbudDb.markerUtlopte'),
  // The new draft invoice's id.
  konverterTilFaktura: (id: number) => invoke<number>('tilbudDb.konverterTilFaktura', { id }),
  slett: (id: number) => invoke<null>('tilbudDb.slett', { id }),
};
