// Typed proxies of the hour repository's core commands.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Timeregistrering {
  id: number;
  prosjektId: number;
  dato: string;
  timer: Desimal;
  beskrivelse: string;
  timeprisKr: Desimal;
  fakturafri: boolean;
  fakturert: boolean;
  fakturaLinjeId: number | null;
  opprettet: string;
}

export interface TimeSammendrag {
  totalTimer: Desimal;
  fakturerteTimer: Desimal;
  ufakturerteTimer: Desimal;
  fakturafriTimer: Desimal;
  ufakturertVerdi: Desimal;
}

export interface FakturafriFilter {
  fraDato?: string;
  tilDato?: string;
  prosjektId?: number;
}

export type FakturafriTime = Timeregistrering & { prosjektNavn: string };

export type NyTimeregistrering = Pick<
  Timeregistrering,
  'prosjektId' | 'dato' | 'timer' | 'beskrivelse' | 'timeprisKr' | 'fakturafri'
>;

export const timeregistreringDb = {
  forProsjekt: (prosjektId: number) => invoke<Timeregistrering[]>('timeregistreringDb.forProsjekt', { prosjektId }),
  ufakturerteForProsjekt: (prosjektId: number) =>
    invoke<Timeregistrering[]>('timeregistreringDb.ufakturerteForProsjekt', { prosjektId }),
  sammendrag: (prosjektId: number) => invoke<TimeSammendrag>('timeregistreringDb.sammendrag', { prosjektId }),
  opprett: (time: NyTimeregistrering) => invoke<number>('timeregistreringDb.opprett', { time }),
  // A billed entry keeps its hours and rate; only its date and text change.
  oppdater: (time: NyTimeregistrering & { id: number }) => invoke<null>('timeregistreringDb.oppdater', { time }),
  slett: (id: number) => invoke<null>('timeregistreringDb.slett', { id }),
  // An entry is billed while the invoice line that carries it exists.
  markerFakturert: (ider: number[], fakturaLinjeId: number) =>
    invoke<null>('timeregistreringDb.markerFakturert', { ider, fakturaLinjeId }),
  alleFakturafri: (filter: FakturafriFilter = {}) =>
    invoke<FakturafriTime[]>('timeregistreringDb.alleFakturafri', { ...filter }),
};
