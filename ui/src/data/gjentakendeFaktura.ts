// Typed proxies of the recurring-invoice screen's core commands: the cards, the editor and the
// generation of a template's next draft invoice.
import { invoke } from './bridge';
import type { Utkastlinje } from './fakturaRedigering';
import type { Frekvens, GjentakendeFaktura } from './gjentakendeFakturaDb';
import type { Kunde } from './kundeDb';
import type { Desimal } from './verdier';

export type Flisfarge = 'neutral' | 'rose' | 'amber' | 'blue';

export interface Malkort {
  mal: GjentakendeFaktura;
  undertekst: string;
  dagerTil: number;
  // Active and due: "Generer nå" is offered.
  genererbar: boolean;
  flisfarge: Flisfarge;
  merke: string | null;
}

export interface Malutkast {
  malId: number | null;
  kundeId: number | null;
  navn: string;
  frekvens: Frekvens;
  startDato: string;
  sluttDato: string;
  nesteDato: string;
  forfallsdager: number | null;
  vaarReferanse: string;
  deresReferanse: string;
  notat: string;
  linjer: Utkastlinje[];
}

export const gjentakendeFaktura = {
  liste: () => invoke<Malkort[]>('gjentakendeFaktura.liste'),
  aapne: () => invoke<{ kunder: Kunde[]; iDag: string; standardMvaSats: Desimal }>('gjentakendeFaktura.aapne'),
  beregn: (linjer: Utkastlinje[]) => invoke<Desimal>('gjentakendeFaktura.beregn', { linjer }),
  lagre: (utkast: Malutkast) => invoke<number>('gjentakendeFaktura.lagre', { ...utkast }),
  // With the date the card showed, so a second press for it is refused.
  genererFakturaFraMal: (malId: number, nesteDato: string) =>
    invoke<number>('gjentakendeFaktura.genererFakturaFraMal', { malId, nesteDato }),
};
