// Typed proxies of the attachment store's core commands; bytes travel as base64.
import { invoke } from './bridge';
import type { Base64, PerId } from './verdier';

export interface Vedlegg {
  id: number;
  bilagId: number;
  filnavn: string;
  data: Base64; // empty in listings; hentData gives the bytes
  mimeType: string;
  notat: string;
  lagtTil: string;
  dataLen: number;
  sha256: string | null;
}

export interface NyttVedlegg {
  bilagId: number;
  filnavn: string;
  data: Base64;
  mimeType: string;
  notat: string;
}

export interface KorruptVedlegg {
  id: number;
  bilagId: number;
  filnavn: string;
  aarsak: string;
}

export interface Helseresultat {
  kjort?: string | null;
  totalt: number;
  ok: number;
  backfilt: number;
  korrupte: KorruptVedlegg[];
}

export const vedleggDb = {
  forBilag: (bilagId: number) => invoke<Vedlegg[]>('vedleggDb.forBilag', { bilagId }),
  hentData: (id: number, opts: { verifiser?: boolean } = {}) =>
    invoke<Base64>('vedleggDb.hentData', { id, verifiser: opts.verifiser ?? true }),
  opprett: (vedlegg: NyttVedlegg) => invoke<number>('vedleggDb.opprett', { vedlegg }),
  slett: (id: number) => invoke<null>('vedleggDb.slett', { id }),
  antallForBilag: (bilagId: number) => invoke<number>('vedleggDb.antallForBilag', { bilagId }),
  antallPerBilag: () => invoke<PerId<number>>('vedleggDb.antallPerBilag'),
  helsekontroll: () => invoke<Helseresultat>('vedleggDb.helsekontroll'),
  sisteHelsekontroll: () => invoke<Helseresultat | null>('vedleggDb.sisteHelsekontroll'),
  // Unforced: runs only when due and never fails; forced: always runs and reports a failure.
  kjorVedleggHelsekontroll: (tving = false) =>
    invoke<Helseresultat | null>('vedleggDb.kjorVedleggHelsekontroll', { tving }),
};
