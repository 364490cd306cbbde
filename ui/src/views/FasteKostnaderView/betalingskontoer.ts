// The paying-account choices of a fixed cost: the private deposit account first (an ENK without a
// company card pays from private money), then bank accounts, the supplier account, private
// withdrawals, and the rest; by number within each group.
import type { Konto } from '../../data/kontoDb';

function gruppe(nummer: number): number {
  if (nummer === 2061) return 0;
  if (nummer >= 1920 && nummer <= 1999) return 1;
  if (nummer === 2400) return 2;
  if (nummer === 2060) return 3;
  return 4;
}

export function betalingskontoer(aktive: Konto[]): Konto[] {
  return aktive
    .filter((k) => k.nummer < 3000)
    .sort((a, b) => gruppe(a.nummer) - gruppe(b.nummer) || a.nummer - b.nummer);
}

export const privatKort = (k: Konto) => (k.nummer === 2061 ? '  ← privat kort' : '');
