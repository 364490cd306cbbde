// Typed proxies of the project repository's core commands.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export type Prosjektstatus = 'aktiv' | 'ferdig' | 'pauset' | 'arkivert';

export interface Prosjekt {
  id: number;
  navn: string;
  kundeId: number | null;
  status: Prosjektstatus;
  startDato: string | null;
  sluttDato: string | null;
  estimertPrisKr: Desimal | null;
  standardTimeprisKr: Desimal | null;
  notat: string;
  opprettet: string;
}

export interface ProsjektRapport {
  antallFakturaer: number;
  antallBilag: number;
  omsetningKr: Desimal;
  kostnaderKr: Desimal;
  dekningsbidragKr: Desimal;
  // A shown figure only; null without revenue.
  dekningsgradPst: number | null;
}

export const prosjektDb = {
  alle: () => invoke<Prosjekt[]>('prosjektDb.alle'),
  aktive: () => invoke<Prosjekt[]>('prosjektDb.aktive'),
  hent: (id: number) => invoke<Prosjekt | null>('prosjektDb.hent', { id }),
  opprett: (prosjekt: Omit<Prosjekt, 'id' | 'opprettet'>) => invoke<number>('prosjektDb.opprett', { prosjekt }),
  oppdater: (prosjekt: Omit<Prosjekt, 'opprettet'>) => invoke<null>('prosjektDb.oppdater', { prosjekt }),
  slett: (id: number) => invoke<null>('prosjektDb.slett', { id }),
  rapport: (id: number) => invoke<ProsjektRapport>('prosjektDb.rapport', { id }),
};
