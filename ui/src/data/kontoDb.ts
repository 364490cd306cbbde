// Typed proxies of the chart of accounts.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Konto {
  id: number;
  nummer: number;
  navn: string;
  klasse: number;
  mvaKode: number;
  inngaaendeSaldo: Desimal;
  aktiv: boolean;
}

/** The active accounts each pick list offers, in the core's order (sub-accounts beside their head). */
export interface KontoerEtterFormaal {
  kostnad: Konto[];
  eiendel: Konto[];
  avskrivning: Konto[];
  periodisering: Konto[];
  betaling: Konto[];
}
export type Kontoformaal = keyof KontoerEtterFormaal;

export const kontoDb = {
  alle: () => invoke<Konto[]>('kontoDb.alle'),
  aktive: () => invoke<Konto[]>('kontoDb.aktive'),
  etterFormaal: () => invoke<KontoerEtterFormaal>('kontoDb.etterFormaal'),
  // Inactive accounts are found too.
  finn: (nummer: number) => invoke<Konto | null>('kontoDb.finn', { nummer }),
  opprett: (konto: Omit<Konto, 'id'>) => invoke<number>('kontoDb.opprett', { konto }),
  oppdater: (konto: Konto) => invoke<null>('kontoDb.oppdater', { konto }),
  settAktiv: (id: number, aktiv: boolean) => invoke<null>('kontoDb.settAktiv', { id, aktiv }),
};
