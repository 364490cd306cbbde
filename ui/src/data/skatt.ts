// Typed proxies of the tax estimate: the yearly parameter sets, the calculator and the scaling
// of a year-to-date income to a full year. All amounts are decimal texts, unrounded.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Skattesatser {
  inntektsaar: number;
  alminneligSats: Desimal;
  personfradrag: Desimal;
  trygdeavgiftSats: Desimal;
  trygdeavgiftNedreGrense: Desimal;
  trygdeavgiftOpptrappingSats: Desimal;
  trinnskatt: { fra: Desimal; sats: Desimal }[];
}

export interface TrinnskattLinje {
  trinn: number;
  fra: Desimal;
  til: Desimal;
  sats: Desimal;
  beloep: Desimal;
}

export interface Skatteresultat {
  naeringsinntekt: Desimal;
  alminneligSkatt: Desimal;
  trygdeavgift: Desimal;
  trinnskatt: Desimal;
  totalSkatt: Desimal;
  effektivSatsProsent: Desimal;
  nettoEtterSkatt: Desimal;
  satser: Skattesatser;
  personfradragBrukt: Desimal;
  inntektEtterPersonfradrag: Desimal;
  trinnskattLinjer: TrinnskattLinje[];
}

export const skatt = {
  satser: () => invoke<Skattesatser[]>('skatt.satser'),
  satserForAar: (aar: number) => invoke<Skattesatser>('skatt.satserForAar', { aar }),
  // Without a year the set of the core's current year is used.
  beregn: (inntekt: Desimal, aar?: number) =>
    invoke<Skatteresultat>('skatt.beregn', aar === undefined ? { inntekt } : { inntekt, aar }),
  // Without a date the core's today is used.
  ekstrapolerAarsinntekt: (inntekt: Desimal, dato?: string) =>
    invoke<Desimal>('skatt.ekstrapolerAarsinntekt', dato === undefined ? { inntekt } : { inntekt, dato }),
};
