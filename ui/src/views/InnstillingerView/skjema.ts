// The settings view's copies of the company and settings rows, and what a save sends: only the
// fields the owner changed since they were loaded, so a copy loaded earlier never undoes what
// another tab, screen or import wrote since.
import type { Firma, FirmaEndring } from '../../data/firmaDb';
import type { Konfigurasjon, KonfigurasjonEndring } from '../../data/konfigurasjonDb';

export const FIRMAFELT = [
  'navn',
  'organisasjonsnummer',
  'adresse',
  'postnummer',
  'poststed',
  'epost',
  'telefon',
  'regnskapsaarStart',
  'bankkonto',
  'mvaRegistrert',
  'googleMapsApiKey',
] as const satisfies readonly (keyof FirmaEndring)[];

export const KONFIGURASJONSFELT = [
  'primaerfargeHex',
  'sekundaerfargeHex',
  'fakturaHeaderTekst',
  'fakturaFooterTekst',
  'betalingsbetingelser',
  'standardEpostTekst',
  'standardBetalingsfristDager',
  'krevGodkjenningFakturaer',
] as const satisfies readonly (keyof KonfigurasjonEndring)[];

export interface Skjema {
  firma: Firma;
  konfigurasjon: Konfigurasjon;
  /** "Fakturanummer starter på" as typed: empty keeps the stored number. */
  fakturanummerStart: string;
}

export const skjemaFra = (firma: Firma, konfigurasjon: Konfigurasjon): Skjema => ({
  firma,
  konfigurasjon,
  fakturanummerStart: String(konfigurasjon.fakturanummerStart),
});

function endret<T, K extends keyof T>(original: T, kopi: T, felter: readonly K[]): Partial<Pick<T, K>> {
  const ut: Partial<Pick<T, K>> = {};
  for (const f of felter) if (kopi[f] !== original[f]) ut[f] = kopi[f];
  return ut;
}

/** The fields to write; an emptied start date or invoice number keeps the stored value. */
export function endringer(
  original: Skjema,
  kopi: Skjema,
): { firma: FirmaEndring; konfigurasjon: KonfigurasjonEndring } {
  const firma: FirmaEndring = endret(original.firma, kopi.firma, FIRMAFELT);
  if (firma.regnskapsaarStart === '') delete firma.regnskapsaarStart;
  const konfigurasjon: KonfigurasjonEndring = endret(original.konfigurasjon, kopi.konfigurasjon, KONFIGURASJONSFELT);
  const nummer = kopi.fakturanummerStart.trim();
  if (nummer !== '' && nummer !== original.fakturanummerStart.trim()) {
    // The core refuses anything but a whole number of at least 1, with its message.
    konfigurasjon.fakturanummerStart = Number(nummer);
  }
  return { firma, konfigurasjon };
}

/** A fresh load with the owner's unsaved edits laid over it. */
export function medUlagrede(fersk: Skjema, original: Skjema, kopi: Skjema): Skjema {
  const { firma, konfigurasjon } = endringer(original, kopi);
  return {
    firma: { ...fersk.firma, ...firma },
    konfigurasjon: { ...fersk.konfigurasjon, ...konfigurasjon },
    fakturanummerStart:
      kopi.fakturanummerStart !== original.fakturanummerStart ? kopi.fakturanummerStart : fersk.fakturanummerStart,
  };
}
