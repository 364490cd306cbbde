// Typed proxies of the voucher screens' core services: the entry form's balance and save, the
// journal with its detail and trash, attachments and private postings.
import { invoke } from './bridge';
import type { Bilag, Bilagslinje } from './bilagDb';
import type { Konto } from './kontoDb';
import type { Vedlegg } from './vedleggDb';
import type { Base64, Desimal } from './verdier';

export interface Skjemalinje {
  kontoId: number | null;
  debet: Desimal | null;
  kredit: Desimal | null;
  /** The line's VAT code; none: its account's own. */
  mvaKode?: number | null;
}

/** A coded line taken as its amount with VAT: it keeps `netto`, and `mvaLinje` carries the VAT. */
export interface MvaLinjeforslag {
  linje: number;
  netto: Desimal;
  mvaLinje: Skjemalinje;
  kontoNummer: number;
  kontoNavn: string;
}

export interface Mvakontroll {
  /** Per line: the code it is saved with. */
  koder: number[];
  forslag: MvaLinjeforslag[];
  kodet: Desimal;
  postert: Desimal;
  differanse: Desimal;
  /** The difference between the codes and the VAT accounts, named; none when they agree. */
  avvik: string | null;
}

export interface Balanse {
  sumDebet: Desimal;
  sumKredit: Desimal;
  differanse: Desimal;
  balanserer: boolean;
  antallGyldigeLinjer: number;
}

export interface Kvitteringsfil {
  filnavn: string;
  data: Base64;
  mimeType: string;
}

export interface Bilagsskjema {
  dato: string;
  beskrivelse: string;
  prosjektId: number | null;
  postert: boolean;
  linjer: Skjemalinje[];
  kvittering: Kvitteringsfil | null;
  /** The vendor read from the receipt: the core learns the account chosen for it. */
  leverandor?: string | null;
}

export interface LagretBilag {
  id: number;
  nummer: string;
  vedleggId: number | null;
}

export interface Bevegelse {
  beloep: Desimal;
  bankNetto: Desimal;
  type: 'inn' | 'ut' | 'balanse';
}

export interface JournalRad {
  bilag: Bilag;
  bev: Bevegelse;
  vedleggAntall: number;
}

export interface Journal {
  bilag: JournalRad[];
  /** Every voucher outside the trash, found or not. */
  antall: number;
  antallSlettede: number;
  antallHerreloese: number;
}

export interface Detaljlinje {
  linje: Bilagslinje;
  kontoNummer: number | null;
  kontoNavn: string;
}

export interface Bilagsdetalj {
  bilag: Bilag;
  linjer: Detaljlinje[];
  sumDebet: Desimal;
  sumKredit: Desimal;
  vedlegg: Vedlegg[];
  /** The number of the voucher that reverses this one, while it is not in the trash. */
  reversertAv: string | null;
}

export interface PapirkurvRad {
  bilag: Bilag;
  beloep: Desimal;
}

export interface Vedleggsvisning {
  filnavn: string;
  mimeType: 'application/pdf' | 'image/png' | 'image/jpeg';
  data: Base64;
}

export const bilagsskjema = {
  balanse: (linjer: Skjemalinje[]) => invoke<Balanse>('bilagsskjema.balanse', { linjer }),
  mvaKontroll: (linjer: Skjemalinje[]) => invoke<Mvakontroll>('bilagsskjema.mvaKontroll', { linjer }),
  // The number is allocated when the voucher is written; the reply says which.
  lagre: (skjema: Bilagsskjema, harBilagsnummer: boolean) =>
    invoke<LagretBilag>('bilagsskjema.lagre', { skjema, harBilagsnummer }),
};

export const bilagJournal = {
  /** The vouchers the search finds (all without one); the core matches what the rows show. */
  hent: (sok = '') => invoke<Journal>('bilagJournal.hent', { sok }),
  detalj: (id: number) => invoke<Bilagsdetalj>('bilagJournal.detalj', { id }),
  papirkurv: () => invoke<PapirkurvRad[]>('bilagJournal.papirkurv'),
};

export const bilagVedlegg = {
  leggTil: (bilagId: number, filnavn: string, data: Base64, mimeType: string) =>
    invoke<number>('bilagVedlegg.leggTil', { bilagId, filnavn, data, mimeType }),
  // Only PDF, PNG and JPEG bytes are handed out for showing.
  vis: (id: number) => invoke<Vedleggsvisning>('bilagVedlegg.vis', { id }),
  skrivTilTemp: (id: number) => invoke<string>('bilagVedlegg.skrivTilTemp', { id }),
};

export type PrivatType = 'uttak' | 'innskudd';

export const privatBevegelse = {
  bankkontoer: () => invoke<Konto[]>('privatBevegelse.bankkontoer'),
  bokfor: (p: { type: PrivatType; bankKontoId: number; beloep: Desimal; dato: string; beskrivelse: string }) =>
    invoke<{ id: number; nummer: string }>('privatBevegelse.bokfor', p),
};
