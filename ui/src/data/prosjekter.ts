// Typed proxies of the project screen's core commands. Money arrives in whole kroner as decimal
// text, hours as text with one decimal, and each colour as the core chose it on the shown figure.
import { invoke } from './bridge';
import type { Prosjekt, Prosjektstatus } from './prosjektDb';
import { prosjektDb } from './prosjektDb';
import { timeregistreringDb, type Timeregistrering } from './timeregistreringDb';
import type { Desimal } from './verdier';

export type Farge = 'groenn' | 'gul' | 'roed';

export interface ProsjektRad {
  prosjekt: Prosjekt;
  /** The customer's name, "(internt)" or "(slettet)". */
  kundeTekst: string;
  statusTekst: string;
  estimatKr: Desimal | null;
}

export interface Statusantall {
  verdi: Prosjektstatus;
  tekst: string;
  antall: number;
}

export interface Prosjektliste {
  statuser: Statusantall[];
  rader: ProsjektRad[];
}

export interface Rapportvisning {
  antallFakturaer: number;
  antallBilag: number;
  omsetningKr: Desimal;
  kostnaderKr: Desimal;
  dekningsbidragKr: Desimal;
  dekningsbidragFarge: Farge;
  /** Decimal text with one decimal, shown in nb-NO form; null without revenue. */
  dekningsgradTekst: string | null;
  dekningsgradFarge: Farge;
  estimat: { tilbudtKr: Desimal; fakturertKr: Desimal; avvikKr: Desimal; avvikFarge: Farge } | null;
  ingenTagger: boolean;
}

export interface TimeRad {
  time: Timeregistrering;
  timerTekst: string;
  /** Null for a non-billable entry. */
  prisKr: Desimal | null;
  statusTekst: string;
  /** From the stored row: billed entries are locked. */
  kanEndres: boolean;
}

export interface Timeoversikt {
  totalt: string;
  fakturert: string;
  ufakturert: string;
  fakturafri: string;
  ufakturertVerdiKr: Desimal;
  rader: TimeRad[];
}

export interface Prosjektskjema {
  id: number | null;
  navn: string;
  kundeId: number | null;
  status: Prosjektstatus;
  /** Empty for none. */
  startDato: string;
  sluttDato: string;
  estimertPrisKr: string;
  standardTimeprisKr: string;
  notat: string;
}

export interface Timeskjema {
  id: number | null;
  prosjektId: number;
  dato: string;
  /** As typed; empty counts as 0. */
  timer: string;
  timeprisKr: string;
  beskrivelse: string;
  fakturafri: boolean;
}

export const prosjekter = {
  liste: () => invoke<Prosjektliste>('prosjekter.liste'),
  rad: (id: number) => invoke<ProsjektRad>('prosjekter.rad', { id }),
  rapport: (id: number) => invoke<Rapportvisning>('prosjekter.rapport', { id }),
  timer: (prosjektId: number) => invoke<Timeoversikt>('prosjekter.timer', { prosjektId }),
  antallTimer: (id: number) => invoke<number>('prosjekter.antallTimer', { id }),
  lagre: (s: Prosjektskjema) => invoke<number>('prosjekter.lagre', { ...s }),
  lagreTime: (s: Timeskjema) => invoke<number>('prosjekter.lagreTime', { ...s }),
  slett: prosjektDb.slett,
  slettTime: timeregistreringDb.slett,
};
