// The mark beside the private deposit account among a fixed cost's paying accounts: an ENK without
// a company card pays from private money.
import type { Konto } from '../../data/kontoDb';

export const privatKort = (k: Konto) => (k.nummer === 2061 ? '  ← privat kort' : '');
