// Typed proxies of the VAT commands. Amounts arrive as decimal text, already rounded by the core.
import { invoke } from './bridge';

export type Desimaltekst = string;

export interface MvaKode {
  kode: number;
  sats: Desimaltekst;
  retning: 'inngaaende' | 'utgaaende';
  navn: string;
  standardTaxCode: string;
}

export interface Termin {
  termin: number;
  navn: string;
  fra: string;
  til: string;
  frist: string;
}

export interface MvaRapportRad {
  kontoNr: number;
  kontoNavn: string;
  sum: Desimaltekst;
}

/** One line of the return as the file will carry it: whole kroner, no base on a deduction. */
export interface MeldingsLinje {
  mvaKode: string;
  mvaKodeRegnskapsystem: string;
  grunnlag?: Desimaltekst;
  sats?: string;
  merverdiavgift: Desimaltekst;
}

export interface Avviksbilag {
  id: number;
  nummer: string;
  dato: string;
  beskrivelse: string;
  kodet: Desimaltekst;
  postert: Desimaltekst;
  /** What the VAT accounts hold beyond what the codes file. */
  differanse: Desimaltekst;
  /** Dated in the term but kept in another year's books, which the file leaves out. */
  annetRegnskapsaar: boolean;
}

/** The return the file will file against the VAT accounts, and the vouchers where they part. */
export type MvaAvstemming =
  | {
      linjer: MeldingsLinje[];
      fastsattMerverdiavgift: Desimaltekst;
      ukjenteMvaKoder: number[];
      mvaKontoer: Desimaltekst;
      differanse: Desimaltekst;
      bilag: Avviksbilag[];
    }
  | { feil: string };

export interface MvaRapport {
  termin: Termin;
  utgaende: MvaRapportRad[];
  inngaende: MvaRapportRad[];
  sumUtgaende: Desimaltekst;
  sumInngaende: Desimaltekst;
  aaBetale: Desimaltekst;
  /** The difference is a refund; `differanse` is then shown without sign as "Til gode". */
  tilGode: boolean;
  differanse: Desimaltekst;
  avgiftspliktigOmsetning: Desimaltekst;
  omsetningUtenfor: Desimaltekst;
  totalOmsetning: Desimaltekst;
  avstemming: MvaAvstemming;
}

export interface MvaEksport {
  terminNavn: string;
  filnavn: string;
  antallBilag: number;
  antallLinjer: number;
  ukjenteMvaKoder: number[];
}

export interface MvaMeldingsdata extends MvaEksport {
  melding: Record<string, unknown>;
}

export interface LagretMvaMelding extends MvaEksport {
  sti: string;
}

export const mva = {
  koder: () => invoke<MvaKode[]>('mva.koder'),
  terminer: (aar: number) => invoke<Termin[]>('mva.terminer', { aar }),
  rapport: (aar: number, termin: number) => invoke<MvaRapport>('mva.rapport', { aar, termin }),
  /** Checks the company and the term and builds the return, before a save dialog opens. */
  meldingsdata: (aar: number, termin: number) => invoke<MvaMeldingsdata>('mva.meldingsdata', { aar, termin }),
  /** Builds the return again and writes its XML to the chosen path. */
  lagreXml: (aar: number, termin: number, sti: string) =>
    invoke<LagretMvaMelding>('mva.lagreXml', { aar, termin, sti }),
};

export const XML_FILTER = { name: 'XML', extensions: ['xml'] };
