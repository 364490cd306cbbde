// Typed proxies of the accounting rules: the tables the screens show and the calculations they
// need. The rules live in the core; nothing here keeps a copy of a rate or computes money.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Etikett {
  verdi: string;
  tekst: string;
}

export interface Frekvens {
  verdi: string;
  navn: string;
  maaneder: number;
}

export interface Kontoklasse {
  navn: string; // EIENDELER, EGENKAPITAL_GJELD, …
  verdi: number;
  etikett: string;
}

export interface BransjeInfo {
  noekkel: string;
  navn: string;
  beskrivelse: string;
  emoji: string;
  synligeSeksjoner: string[];
}

export interface SeksjonsPreset {
  noekkel: string;
  navn: string;
  beskrivelse: string;
  seksjoner: string[];
}

export interface DiettSatser {
  medOvernatting: Desimal;
  dagsdiettKort: Desimal;
  dagsdiettLang: Desimal;
}

// Year (as text) → amount.
export type Aarstabell = Record<string, Desimal>;

export interface ReglerTabeller {
  kontoklasser: Kontoklasse[];
  klasseNavnAnnet: string;
  prosjektStatus: Etikett[];
  tilbudStatus: Etikett[];
  fakturaStatus: Etikett[];
  fakturaFrekvenser: Frekvens[];
  fastKostnadFrekvenser: Frekvens[];
  bransjer: BransjeInfo[];
  presets: SeksjonsPreset[];
  satser: {
    statensKmSats: Aarstabell;
    hjemmekontorStandard: Aarstabell;
    elektroniskKommunikasjonMax: Aarstabell;
    bevertningMaxPerPerson: Aarstabell;
    diettSatser: Record<string, DiettSatser>;
  };
  mvaKontoFra: number;
  mvaKontoTil: number;
  betalingsfristDager: { min: number; maks: number };
}

// The year's rates with their fallbacks; null where a table has no row for the year.
export interface SatserForAar {
  aar: number;
  kmSats: Desimal;
  diett: DiettSatser;
  hjemmekontorStandard: Desimal | null;
  elektroniskKommunikasjonMax: Desimal | null;
  bevertningMaxPerPerson: Desimal | null;
}

export interface Avskrivningsplan {
  aarligAvskrivning: Desimal;
  plan: { aar: number; aarSidenKjop: number; beloep: Desimal }[];
}

export interface Periodiseringsplan {
  maanedligBeloep: Desimal;
  perioder: { aar: number; maaned: number; beloep: Desimal }[];
}

export interface Linjegrunnlag {
  antall: Desimal;
  prisPerEnhet: Desimal;
  rabattProsent: Desimal;
  mvaSats: Desimal;
}

export interface Linjebeloep {
  beloepEksMva: Desimal;
  mvaBeloep: Desimal;
  beloepInkMva: Desimal;
}

export interface FakturaSummer {
  linjer: Linjebeloep[]; // in the order of the lines given
  sumEksMva: Desimal;
  sumMva: Desimal;
  totalsum: Desimal;
}

export interface KontoSum {
  kontoNr: number;
  kontoNavn: string;
  sumDebet: Desimal;
  sumKredit: Desimal;
}

export interface MvaOppgjorLinje {
  kontoNr: number;
  kontoNavn: string;
  sum: Desimal;
}

export interface MvaOppgjor {
  utgaende: MvaOppgjorLinje[];
  inngaende: MvaOppgjorLinje[];
  sumUtgaende: Desimal;
  sumInngaende: Desimal;
  aaBetale: Desimal; // negative: to be refunded
}

// The tables never change during a run: one request, shared; a failed one is asked again.
let tabeller: Promise<ReglerTabeller> | null = null;

export function hentTabeller(): Promise<ReglerTabeller> {
  if (!tabeller) {
    tabeller = invoke<ReglerTabeller>('regler.tabeller');
    tabeller.catch(() => {
      tabeller = null;
    });
  }
  return tabeller;
}

export const regler = {
  tabeller: hentTabeller,
  satserForAar: (aar: number) => invoke<SatserForAar>('regler.satserForAar', { aar }),
  klasseNavn: (klasse: number) => invoke<string>('regler.klasseNavn', { klasse }),
  gyldigBetalingsfristDager: (dager: number | string) => invoke<boolean>('regler.gyldigBetalingsfristDager', { dager }),
  // An invoice's due date: its date and payment days as the save counts them.
  forfallsdato: (fakturadato: string, betalingsfristDager: number) =>
    invoke<string>('regler.forfallsdato', { fakturadato, betalingsfristDager }),
  // Next invoice date of a recurring template (manedlig, hver_andre_mnd, kvartalsvis, aarlig).
  nesteForfall: (dato: string, frekvens: string) => invoke<string>('regler.nesteForfall', { dato, frekvens }),
  // Next due date of a fixed cost (manedlig, kvartalsvis, halvarlig, arlig).
  beregnNesteForfall: (dato: string, frekvens: string) =>
    invoke<string>('regler.beregnNesteForfall', { dato, frekvens }),
  avskrivningsplan: (eiendel: { kjopBeloep: Desimal; kjopDato: string; levetidAar: number }, sisteAar: number) =>
    invoke<Avskrivningsplan>('regler.avskrivningsplan', { ...eiendel, sisteAar }),
  avskrivningForAar: (eiendel: { kjopBeloep: Desimal; levetidAar: number }, aarSidenKjop: number) =>
    invoke<Desimal>('regler.avskrivningForAar', { ...eiendel, aarSidenKjop }),
  periodiseringsplan: (p: { totalBeloep: Desimal; antallMaaneder: number; startDato: string }) =>
    invoke<Periodiseringsplan>('regler.periodiseringsplan', { ...p }),
  fakturaSummer: (linjer: Linjegrunnlag[]) => invoke<FakturaSummer>('regler.fakturaSummer', { linjer }),
  inngaaendeMvaKonto: (sats: Desimal) => invoke<number | null>('regler.inngaaendeMvaKonto', { sats }),
  beregnMvaOppgjor: (kontoer: KontoSum[]) => invoke<MvaOppgjor>('regler.beregnMvaOppgjor', { kontoer }),
};
