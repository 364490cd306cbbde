import type { OppdateringStatus } from '../dialoger/dialogProps';
import { invoke } from './bridge';

/** The fields of the settings record that the shell acts on. */
export interface Konfigurasjon {
  id: number;
  synligeSeksjoner: string[];
  onboardingFullfort: boolean;
}

export interface KorruptVedlegg {
  id: number;
  bilagId: number;
  filnavn: string;
  aarsak: string;
}

export interface Helsekontroll {
  kjort: string;
  totalt: number;
  ok: number;
  backfilt: number;
  korrupte: KorruptVedlegg[];
}

/** The start-up jobs that run in the background; each field is set once its job has answered. */
export interface Bakgrunnsjobber {
  ferdig: boolean;
  helsekontroll: Helsekontroll | null;
  oppdatering: OppdateringStatus | null;
}

export const oppstart = {
  /** Seeds the database and loads the settings; the background jobs start behind it. */
  kjor: () => invoke<{ konfigurasjon: Konfigurasjon | null }>('oppstart.kjor', {}),
  lastInnstillinger: () => invoke<Konfigurasjon | null>('oppstart.lastInnstillinger', {}),
  bakgrunn: () => invoke<Bakgrunnsjobber>('oppstart.bakgrunn', {}),
};
