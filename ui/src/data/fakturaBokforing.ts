// Typed proxies of the invoice posting services in the core. Amounts cross as decimal text.
import { invoke } from './bridge';
import { heltall, kall, tekst } from './bokforingSvar';
import type { FakturaEndring } from './fakturaDb';

// The posting service's edit takes the same head and lines as a draft's edit.
export type { FakturaEndring, NyFakturalinje as FakturalinjeInn } from './fakturaDb';

export const fakturaBokforing = {
  // → the voucher number of the booking ("12-2026").
  bokforFaktura: (fakturaId: number) => kall('fakturaBokforing.bokforFaktura', { fakturaId }, tekst),
  // → the voucher number of the payment, posted on `dato` (today in the core when none) to the
  // bank account (1920 in the core when none). A date later than today is refused with the kode
  // "senere_enn_i_dag" and the question to ask, unless `senereDatoBekreftet`.
  registrerInnbetaling: (fakturaId: number, bankkonto?: number, dato?: string, senereDatoBekreftet = false) =>
    kall(
      'fakturaBokforing.registrerInnbetaling',
      {
        fakturaId,
        ...(bankkonto === undefined ? {} : { bankkonto }),
        ...(dato === undefined ? {} : { dato }),
        ...(senereDatoBekreftet ? { senereDatoBekreftet } : {}),
      },
      tekst,
    ),
  redigerFaktura: async (fakturaId: number, endring: FakturaEndring): Promise<void> => {
    await invoke<null>('fakturaBokforing.redigerFaktura', { fakturaId, endring });
  },
  // → the id of the new credit note.
  krediterFaktura: (fakturaId: number) => kall('fakturaBokforing.krediterFaktura', { fakturaId }, heltall),
};
