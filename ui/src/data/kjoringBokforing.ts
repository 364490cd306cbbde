// Typed proxy of the trip posting service in the core.
import { kall, tekst } from './bokforingSvar';

export const kjoringBokforing = {
  // → the voucher number of the trip's posting.
  bokforKjoring: (kjoringId: number) => kall('kjoringBokforing.bokforKjoring', { kjoringId }, tekst),
};
