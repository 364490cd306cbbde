// Typed proxies of the reset actions. Each takes the confirmation word the owner typed; the core
// compares it exactly and runs the action as one step.
import { invoke } from './bridge';

export const BEKREFTELSESORD = {
  ib: 'NULLSTILL IB',
  bilag: 'SLETT BILAG',
  fakturaer: 'SLETT FAKTURAER',
  kunder: 'SLETT KUNDER',
  kontoplan: 'TILBAKESTILL',
  alt: 'NULLSTILL ALT',
} as const;

export interface AltNullstilt {
  ib: number;
  bilag: number;
  vedlegg: number;
  fakturaer: number;
  kunder: number;
}

export const nullstilling = {
  nullstillIngåendeSaldoer: (bekreftelse: string) =>
    invoke<number>('nullstilling.nullstillIngåendeSaldoer', { bekreftelse }),
  slettAlleBilag: (bekreftelse: string) =>
    invoke<{ bilag: number; vedlegg: number }>('nullstilling.slettAlleBilag', { bekreftelse }),
  slettAlleFakturaer: (bekreftelse: string) => invoke<number>('nullstilling.slettAlleFakturaer', { bekreftelse }),
  slettAlleKunder: (bekreftelse: string) => invoke<number>('nullstilling.slettAlleKunder', { bekreftelse }),
  nullstillKontoaktivering: (bekreftelse: string) =>
    invoke<null>('nullstilling.nullstillKontoaktivering', { bekreftelse }),
  nullstillAlt: (bekreftelse: string) => invoke<AltNullstilt>('nullstilling.nullstillAlt', { bekreftelse }),
};
