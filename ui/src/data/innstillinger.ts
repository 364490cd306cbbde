// Typed proxies of the settings screen's core commands: the save of its two forms (only the
// fields sent are written, in one step), the year-end card and the compliance checks.
import { invoke } from './bridge';
import type { Firma, FirmaEndring } from './firmaDb';
import type { Konfigurasjon, KonfigurasjonEndring } from './konfigurasjonDb';
import type { Desimal } from './verdier';

export interface ComplianceSjekk {
  tittel: string;
  beskrivelse: string;
  status: 'ok' | 'advarsel' | 'feil' | 'info';
  detalj?: string;
  lovLenke?: { tekst: string; url: string };
}

export const AARSSKIFTE_ORD = 'SETT IB';

/** The year-end run's outcome: the year it was run for, the accounts given an opening balance. */
export interface Aarsskifte {
  aar: number;
  antall: number;
  resultatFort: Desimal;
}

export const innstillinger = {
  lagre: (firma: FirmaEndring, konfigurasjon: KonfigurasjonEndring) =>
    invoke<{ firma: Firma; konfigurasjon: Konfigurasjon }>('innstillinger.lagre', { firma, konfigurasjon }),
  kjorAarsskifte: (aar: number, bekreftelse: string) =>
    invoke<Aarsskifte>('innstillinger.kjorAarsskifte', { aar, bekreftelse }),
  compliance: () => invoke<ComplianceSjekk[]>('innstillinger.compliance'),
};
