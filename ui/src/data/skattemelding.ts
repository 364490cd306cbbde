// Typed proxies of the tax-return guide: the year's figures, the næringsspesifikasjon's preview
// and its file written to the path the owner picked. Amounts are decimal texts from the core.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export type Kategori = 'inntekter' | 'kostnader' | 'finans' | 'resultat' | 'eiendeler' | 'ek_gjeld';

export interface SkattemeldingPost {
  nummer: string;
  navn: string;
  beskrivelse: string;
  beloep: Desimal;
  /** Whole kroner as plain digits with "-", for the clipboard: each account to the nearest krone
   * (halves upward) before summing, as the næringsspesifikasjon counts. */
  kopi: string;
  kategori: Kategori;
}

export interface Skattemeldingsposter {
  poster: SkattemeldingPost[];
  antallHerreloese: number;
}

export interface Valideringsfunn {
  felt: string;
  melding: string;
  alvorlighet: 'feil' | 'advarsel';
}

export interface Forhaandsvisning {
  inntektsaar: number;
  sumDriftsinntekt: Desimal;
  sumDriftskostnad: Desimal;
  aarsresultat: Desimal;
  sumBalanseverdiForEiendel: Desimal;
  sumGjeldOgEgenkapital: Desimal;
  eiendeler: { id: string; beskrivelse: string; anskaffelsesdato: string; bokfoertVerdi: Desimal }[];
  virksomhetstype: string;
  regnskapspliktstype: string;
  advarsler: string[];
  valideringFeil: Valideringsfunn[];
  gyldig: boolean;
  navnerom: string;
  versjon: string;
  /** The written file's length in characters; 0 when the year gets no file. */
  xmlTegn: number;
  filnavn: string;
  organisasjonsnummer: string | null;
}

export interface LagretNaeringsspesifikasjon extends Forhaandsvisning {
  sti: string;
}

export const skattemelding = {
  poster: (aar: number) => invoke<Skattemeldingsposter>('skattemelding.poster', { aar }),
  forhaandsvis: (aar: number, foedselsnummer: string) =>
    invoke<Forhaandsvisning>('skattemelding.forhaandsvis', { aar, foedselsnummer }),
  /** Builds it again and writes it to the chosen path; refused while it has errors. */
  lagreXml: (aar: number, foedselsnummer: string, sti: string) =>
    invoke<LagretNaeringsspesifikasjon>('skattemelding.lagreXml', { aar, foedselsnummer, sti }),
};
