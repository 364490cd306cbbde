// Typed proxies of the financial reports: the year's statements, an account's ledger a page at a
// time, and the workbook of all of them. Amounts are decimal texts, already rounded to øre by the core.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Rapportlinje {
  kontoId: number;
  nummer: number;
  navn: string;
  beloep: Desimal;
}

export interface Rapportblokk {
  tittel: string;
  linjer: Rapportlinje[];
  sum: Desimal;
}

export interface Resultatregnskap {
  driftsblokker: Rapportblokk[];
  driftsresultat: Desimal;
  finans: Rapportblokk | null;
  aarsresultat: Desimal;
}

export interface Balanse {
  eiendeler: Rapportblokk;
  egenkapitalOgGjeld: Rapportblokk;
  aarsresultat: Desimal;
  sumEgenkapitalOgGjeld: Desimal;
  differanse: Desimal;
  /** Assets equal equity and liabilities to within 0.01. */
  stemmer: boolean;
}

export interface Saldorad {
  kontoId: number;
  nummer: number;
  navn: string;
  klasseNavn: string;
  inngaaendeBalanse: Desimal;
  sumDebet: Desimal;
  sumKredit: Desimal;
  utgaaendeBalanse: Desimal;
}

export interface Saldobalanse {
  saldoer: Saldorad[];
  sum: Pick<Saldorad, 'inngaaendeBalanse' | 'sumDebet' | 'sumKredit' | 'utgaaendeBalanse'>;
  debetLikKredit: boolean;
  differanse: Desimal;
}

export interface Hovedbokpost {
  bilagNr: string;
  dato: string;
  beskrivelse: string;
  spesifikasjon: string;
  debet: Desimal;
  kredit: Desimal;
  /** The account's balance after this line. */
  saldo: Desimal;
}

export interface Hovedbokside {
  saldo: Saldorad;
  antallLinjer: number;
  fra: number;
  linjer: Hovedbokpost[];
}

export const rapporter = {
  resultatregnskap: (aar: number) => invoke<Resultatregnskap>('rapporter.resultatregnskap', { aar }),
  balanse: (aar: number) => invoke<Balanse>('rapporter.balanse', { aar }),
  saldobalanse: (aar: number) => invoke<Saldobalanse>('rapporter.saldobalanse', { aar }),
  hovedbok: (kontoId: number, aar: number, fra: number, antall: number) =>
    invoke<Hovedbokside>('rapporter.hovedbok', { kontoId, aar, fra, antall }),
  /** The place (in lines) of the account's first line of the year dated on or after `dato`. */
  hovedbokDatoplass: (kontoId: number, aar: number, dato: string) =>
    invoke<number>('rapporter.hovedbokDatoplass', { kontoId, aar, dato }),
  /** The proposed file name of the year's workbook. */
  excelFilnavn: (aar: number) => invoke<string>('rapporter.excelFilnavn', { aar }),
  /** Writes the year's workbook to the chosen path; replies with the path. */
  eksporterExcel: (aar: number, sti: string) => invoke<string>('rapporter.eksporterExcel', { aar, sti }),
};

export const EXCEL_FILTER = { name: 'Excel', extensions: ['xlsx'] };
