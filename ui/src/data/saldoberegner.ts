// Typed proxies of the balance engine: balances per account and year (opening balance, debit and
// credit sums, closing balance), the year's result, the year-end roll-forward and the
// general-ledger lines. Amounts are decimal texts.
import { invoke } from './bridge';
import type { Konto } from './kontoDb';
import type { Desimal } from './verdier';

export interface KontoSaldo {
  konto: Konto;
  inngaaendeBalanse: Desimal; // debit positive, credit negative
  sumDebet: Desimal;
  sumKredit: Desimal;
  utgaaendeBalanse: Desimal;
}

export interface HovedbokLinje {
  bilagNr: string;
  dato: string;
  beskrivelse: string; // the voucher's text
  spesifikasjon: string; // the line's text
  debet: Desimal;
  kredit: Desimal;
}

/** A typed opening balance that is not what the year before closed with; the books use `fort`. */
export interface IbAvvik {
  kontonummer: number;
  kontonavn: string;
  lagret: Desimal;
  fort: Desimal;
  melding: string;
}

export const saldoberegner = {
  // Every account whose opening balance or movements in the year are not 0, by number.
  beregnSaldoer: (aar: number) => invoke<KontoSaldo[]>('saldoberegner.saldoer', { aar }),
  // The balances and the result (positive = profit) from one reading of the year.
  saldoerOgResultat: (aar: number) =>
    invoke<{ saldoer: KontoSaldo[]; aarsresultat: Desimal }>('saldoberegner.saldoerOgResultat', { aar }),
  beregnKontoSaldo: (kontoId: number, aar: number, inngaaendeBalanse?: Desimal) =>
    invoke<KontoSaldo>(
      'saldoberegner.kontoSaldo',
      inngaaendeBalanse === undefined ? { kontoId, aar } : { kontoId, aar, inngaaendeBalanse },
    ),
  hentInngaaendeBalanse: (kontoId: number, aar: number) =>
    invoke<Desimal>('saldoberegner.inngaaendeBalanse', { kontoId, aar }),
  beregnAarsresultat: (aar: number) => invoke<Desimal>('saldoberegner.aarsresultat', { aar }),
  ibAvvik: (aar: number) => invoke<IbAvvik[]>('saldoberegner.ibAvvik', { aar }),
  harInngaaendeBalanse: (aar: number) => invoke<boolean>('saldoberegner.harInngaaendeBalanse', { aar }),
  forsteRegnskapsaar: () => invoke<number>('saldoberegner.forsteRegnskapsaar'),
  kjorAarsskifte: (aar: number, bekreftelse: string) =>
    invoke<{ aar: number; antall: number; resultatFort: Desimal }>('saldoberegner.kjorAarsskifte', {
      aar,
      bekreftelse,
    }),
  settInngaaendeFraImport: (aar: number[]) =>
    invoke<{ regnskapsaarSatt: number | null; feil: string[] }>('saldoberegner.settInngaaendeFraImport', { aar }),
  hentHovedbokLinjer: (kontoId: number, aar: number) =>
    invoke<HovedbokLinje[]>('saldoberegner.hovedbok', { kontoId, aar }),
};
