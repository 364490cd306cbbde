// Typed proxies of the full ZIP backup: the archive written to the path the owner picked, the check
// of a picked archive, and the restore from it (each followed as a job).
import { invoke } from './bridge';

export interface BackupMetadata {
  generertDato: string;
  appVersjon: string;
  antallBilag: number;
  antallFakturaer: number;
  antallVedlegg: number;
  regnskapsaar: number[];
  tabeller: string[];
  migrasjonsnivaa?: number;
  /** Attachments whose bytes no longer matched their hash: in the archive as they were. */
  korrupteVedlegg?: { id: number; bilagsnummer: string; filnavn: string; aarsak: string }[];
  /** What could not be made and is not in the archive. */
  utelatt?: string[];
  /** Texts that were not valid UTF-8: in the archive byte for byte, restored as they were. */
  ugyldigeTekster?: { tabell: string; kolonne: string; rad: number }[];
}

export interface Backupresultat {
  sti: string;
  metadata: BackupMetadata;
}

export interface Backupsjekk {
  /** The archive checked. */
  sti: string;
  ok: boolean;
  feil: string[];
  advarsler: string[];
  sammendrag: {
    tabeller: { navn: string; rader: number }[];
    totaltRader: number;
    antallVedlegg: number;
    antallSafT: number;
    antallFakturaPdf: number;
    appVersjon: string;
    generertDato: string;
    migrasjonsnivaa: number | null;
  };
}

export interface Gjenopprettingsresultat {
  sikkerhetskopiSti: string;
  antallSetninger: number;
  advarsler: string[];
}

export const backupZip = {
  filnavn: () => invoke<string>('backupZip.filnavn'),
  lagFullBackup: (sti: string) => invoke<Backupresultat>('backupZip.lagFullBackup', { sti }),
  sjekkBackup: (sti: string) => invoke<Backupsjekk>('backupZip.sjekkBackup', { sti }),
  /** The same check as the restore card's own job. */
  sjekkForGjenoppretting: (sti: string) => invoke<Backupsjekk>('backupZip.sjekkForGjenoppretting', { sti }),
  /** The core reads and checks the archive again, and refuses without the confirmation word. */
  gjenopprettFraBackup: (sti: string, bekreftelse: string) =>
    invoke<Gjenopprettingsresultat>('backupZip.gjenopprettFraBackup', { sti, bekreftelse }),
};

export const ZIP_FILTER = { name: 'ZIP-arkiv', extensions: ['zip'] };
export const BEKREFTELSESORD = 'OVERSKRIV';

/** Enables the restore button; the core checks the same word again. */
export const erBekreftet = (skrevet: string) => skrevet.trim().toUpperCase() === BEKREFTELSESORD;
