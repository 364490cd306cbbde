// Typed proxies of the quote screen's core commands: the list (after the expiry sweep) with its
// key figures, and one quote's detail. Sums arrive as decimal text in whole kroner.
import { invoke } from './bridge';
import type { Tilbud, Tilbudslinje } from './tilbudDb';
import type { Desimal } from './verdier';

export interface TilbudRad {
  tilbud: Tilbud;
  kundenavn: string;
  prosjektnavn: string | null;
  statusTekst: string;
  /** The number of the invoice the quote became, while that invoice exists. */
  fakturanummer: number | null;
}

export interface Nokkeltall {
  totalt: number;
  sendt: number;
  akseptert: number;
  /** The quotes that became an invoice, as a whole percentage of all. */
  konverteringsrate: number;
}

export interface Tilbudsliste {
  nokkeltall: Nokkeltall;
  rader: TilbudRad[];
}

export interface Heltallssummer {
  netto: Desimal;
  mva: Desimal;
  brutto: Desimal;
}

export interface TilbudDetalj {
  rad: TilbudRad;
  linjer: (Tilbudslinje & { netto: Desimal; pris: Desimal })[];
  summer: Heltallssummer;
  handlinger: {
    markerSendt: boolean;
    aksepter: boolean;
    avslaa: boolean;
    konverter: boolean;
    rediger: boolean;
    slett: boolean;
  };
}

export const tilbudListe = {
  liste: () => invoke<Tilbudsliste>('tilbudListe.liste'),
  detalj: (tilbudId: number) => invoke<TilbudDetalj>('tilbudListe.detalj', { tilbudId }),
};
