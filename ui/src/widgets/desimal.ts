// Amounts cross the bridge as canonical decimal text ("1250", "-3.5"). Display works on the digits
// themselves, so no amount passes through binary floating point on its way to the screen.
export type Desimal = string;

/** A decimal as sign, all its digits as one integer, and how many of them are decimals. */
export interface DesimalSiffer {
  negativ: boolean;
  siffer: bigint;
  skala: number;
}

const VANLIG = /^([+-]?)(\d*)(?:\.(\d*))?$/;
const MED_EKSPONENT = /^([+-]?)(\d*)(?:\.(\d*))?[eE]([+-]?\d+)$/;

/** Reads plain decimal notation, and the exponent form that JavaScript prints for numbers. */
export function lesSiffer(tekst: string): DesimalSiffer | null {
  const t = tekst.trim();
  const m = VANLIG.exec(t) ?? MED_EKSPONENT.exec(t);
  if (!m) return null;
  const heltall = m[2] ?? '';
  const brok = m[3] ?? '';
  if (heltall === '' && brok === '') return null;
  let siffer = BigInt(heltall + brok || '0');
  let skala = brok.length;
  const eksponent = m[4] === undefined ? 0 : Number(m[4]);
  if (eksponent > 0) {
    const flytt = Math.min(eksponent, skala);
    skala -= flytt;
    siffer *= 10n ** BigInt(eksponent - flytt);
  } else {
    skala -= eksponent;
  }
  return { negativ: m[1] === '-' && siffer !== 0n, siffer, skala };
}

/** A number becomes its shortest round-trip text first (0.1 stays 0.1). */
export function sifferAv(verdi: Desimal | number): DesimalSiffer | null {
  if (typeof verdi === 'number') return Number.isFinite(verdi) ? lesSiffer(String(verdi)) : null;
  return lesSiffer(verdi);
}

/** Rounds to `desimaler` decimals, halves away from zero; the result has exactly that scale. */
export function avrund(d: DesimalSiffer, desimaler: number): DesimalSiffer {
  let siffer: bigint;
  if (d.skala <= desimaler) {
    siffer = d.siffer * 10n ** BigInt(desimaler - d.skala);
  } else {
    const deler = 10n ** BigInt(d.skala - desimaler);
    siffer = d.siffer / deler;
    if ((d.siffer % deler) * 2n >= deler) siffer += 1n;
  }
  return { negativ: d.negativ && siffer !== 0n, siffer, skala: desimaler };
}

/** The canonical text of a decimal: no grouping, no trailing decimal zeros, no "-0". */
export function kanoniskTekst(d: DesimalSiffer): Desimal {
  let tekst = d.siffer.toString().padStart(d.skala + 1, '0');
  if (d.skala > 0) {
    tekst = `${tekst.slice(0, -d.skala)}.${tekst.slice(-d.skala)}`.replace(/\.?0+$/, '');
  }
  return d.negativ && tekst !== '0' ? `-${tekst}` : tekst;
}

/** The amount with its sign turned (a cost shown as a deduction); a text that is no number stays. */
export function negert(verdi: Desimal): Desimal {
  const d = lesSiffer(verdi);
  return d ? kanoniskTekst({ ...d, negativ: !d.negativ && d.siffer !== 0n }) : verdi;
}

/** Plain decimal notation as typed (no exponent), in canonical form; null when it is no number. */
export function tilKanonisk(tekst: string): Desimal | null {
  const d = VANLIG.test(tekst.trim()) ? lesSiffer(tekst) : null;
  return d ? kanoniskTekst(d) : null;
}

/** The exact sum of amounts the core has rounded to øre (the total of a selection). */
export function sumOre(verdier: Desimal[]): Desimal {
  let ore = 0n;
  for (const v of verdier) {
    const d = sifferAv(v);
    if (!d) continue;
    const a = avrund(d, 2).siffer;
    ore += d.negativ ? -a : a;
  }
  return kanoniskTekst({ negativ: ore < 0n, siffer: ore < 0n ? -ore : ore, skala: 2 });
}
