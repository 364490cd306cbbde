import { format as formaterDato } from 'date-fns';
import { nb } from 'date-fns/locale';
import { avrund, sifferAv, type Desimal, type DesimalSiffer } from './desimal';

const LOCALE = 'nb-NO';

// One Intl format per number of decimals, built on first use and kept. Amounts are a number with
// " kr" after it rather than the locale's currency style: the window's older engine places "kr"
// before the digits ("−kr 500,00"), the browser after.
const formater_ = new Map<number, Intl.NumberFormat>();
function tallformat(desimaler: number): Intl.NumberFormat {
  let f = formater_.get(desimaler);
  if (!f) {
    f = new Intl.NumberFormat(LOCALE, {
      useGrouping: true,
      minimumFractionDigits: desimaler,
      maximumFractionDigits: desimaler,
    });
    formater_.set(desimaler, f);
  }
  return f;
}

/**
 * Lets the locale lay out sign, grouping, decimal comma and currency, but fills in the digits
 * from the exact decimal: the whole part goes in as a BigInt, the decimals as text.
 */
function settSammen(d: DesimalSiffer): string {
  const deler = 10n ** BigInt(d.skala);
  const heltall = d.siffer / deler;
  const brok = d.skala > 0 ? (d.siffer % deler).toString().padStart(d.skala, '0') : '';
  // A BigInt has no -0, so a negative amount below one krone is laid out from -1 with its digit swapped.
  const mal = d.negativ ? -(heltall === 0n ? 1n : heltall) : heltall;
  return tallformat(d.skala)
    .formatToParts(mal)
    .map((del) => {
      if (del.type === 'fraction') return brok;
      if (del.type === 'integer' && d.negativ && heltall === 0n) return '0';
      return del.value;
    })
    .join('');
}

function formaterVerdi(verdi: Desimal | number, desimaler: number): string {
  const d = sifferAv(verdi);
  if (!d) return tallformat(desimaler).format(Number(verdi));
  return settSammen(avrund(d, desimaler));
}

/** Reads a date text "YYYY-MM-DD" as that calendar date in local time; other texts as the platform does. */
export function tilDato(dato: string | Date): Date {
  if (dato instanceof Date) return dato;
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(dato);
  if (!m) return new Date(dato);
  const d = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
  d.setFullYear(Number(m[1]));
  return d;
}

const to = (n: number) => String(n).padStart(2, '0');
const datoMedPunktum = new Intl.DateTimeFormat(LOCALE, { day: '2-digit', month: '2-digit', year: 'numeric' });
const datoOgKlokke = new Intl.DateTimeFormat(LOCALE, {
  day: '2-digit',
  month: '2-digit',
  year: 'numeric',
  hour: '2-digit',
  minute: '2-digit',
});

export const formater = {
  kroner: (verdi: Desimal | number): string => `${formaterVerdi(verdi, 2)}\u00a0kr`,

  tall: (verdi: Desimal | number, desimaler = 2): string => formaterVerdi(verdi, desimaler),

  /** Whole kroner, digits grouped, " kr" after (a no-break space, as `kroner`): the core has rounded the amount already. */
  heleKroner: (verdi: Desimal | number): string => `${formaterVerdi(verdi, 0)}\u00a0kr`,

  /** Up to 4 decimals, none when the value is whole. */
  antall: (verdi: Desimal | number): string => {
    const d = sifferAv(verdi);
    if (!d) return formaterVerdi(verdi, 0);
    const avrundet = avrund(d, 4);
    let { siffer, skala } = avrundet;
    while (skala > 0 && siffer % 10n === 0n) {
      siffer /= 10n;
      skala -= 1;
    }
    return settSammen({ negativ: avrundet.negativ, siffer, skala });
  },

  /**
   * A size in bytes as the owner reads it, in powers of 1024 with the SI unit names: "512 B",
   * "1,5 kB", "744 kB", "2,3 MB"; one decimal only below ten.
   */
  bytestorrelse: (byte: number): string => {
    const enheter = ['B', 'kB', 'MB', 'GB', 'TB'];
    let verdi = Math.max(0, byte);
    let i = 0;
    while (verdi >= 1024 && i < enheter.length - 1) {
      verdi /= 1024;
      i += 1;
    }
    const desimaler = i > 0 && verdi < 10 ? 1 : 0;
    return `${tallformat(desimaler).format(verdi)}\u00a0${enheter[i]}`;
  },

  /** A count with its noun, singular for one: "1 kunde", "3 kunder". */
  antallAv: (antall: number, entall: string, flertall: string): string =>
    `${antall} ${antall === 1 ? entall : flertall}`,

  datoEllerStrek: (dato?: string | null): string => {
    if (!dato) return '—';
    try {
      return datoMedPunktum.format(tilDato(dato));
    } catch {
      return dato;
    }
  },

  /** "05.03.2026, 15:07" in local time; a text that is no time is shown as it is. */
  tidspunkt: (tid: string): string => {
    const t = new Date(tid);
    return Number.isNaN(t.getTime()) ? tid : datoOgKlokke.format(t);
  },

  datoKort: (dato: string | Date): string => formaterDato(tilDato(dato), 'dd.MM.yyyy'),

  datoLang: (dato: string | Date): string => formaterDato(tilDato(dato), 'd. MMMM yyyy', { locale: nb }),

  isoDato: (dato: Date): string =>
    `${String(dato.getFullYear()).padStart(4, '0')}-${to(dato.getMonth() + 1)}-${to(dato.getDate())}`,

  isoTidspunkt: (dato: Date): string => dato.toISOString(),
};
