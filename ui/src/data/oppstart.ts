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

type Oppstartsvar = { konfigurasjon: Konfigurasjon | null };

// The start-up request sent while the page's script starts, beside the theme's, for the shell's
// first mount to take instead of sending its own after the first render.
let forhaandsstart: Promise<Oppstartsvar> | null = null;

/** Sends the start-up request now; the next `oppstart.kjor()` answers with it. */
export function forhaandsstartOppstart(): void {
  forhaandsstart ??= invoke<Oppstartsvar>('oppstart.kjor', {});
  // Its failure reaches whoever takes it; until then it is not an unhandled rejection.
  forhaandsstart.catch(() => {});
}

export const oppstart = {
  /** Seeds the database and loads the settings; the background jobs start behind it. */
  kjor: (): Promise<Oppstartsvar> => {
    const sendt = forhaandsstart;
    forhaandsstart = null;
    return sendt ?? invoke<Oppstartsvar>('oppstart.kjor', {});
  },
  lastInnstillinger: () => invoke<Konfigurasjon | null>('oppstart.lastInnstillinger', {}),
  bakgrunn: () => invoke<Bakgrunnsjobber>('oppstart.bakgrunn', {}),
};
