// Typed proxy of the tax estimate screen: the year's result and the estimate on it or on the
// owner's own income figure. Amounts are decimal texts, unrounded.
import { invoke } from './bridge';
import type { TrinnskattLinje } from './skatt';
import type { Desimal } from './verdier';

export interface Skatteestimat {
  aarsresultat: Desimal;
  naeringsinntekt: Desimal;
  personskatt: Desimal;
  trygdeavgift: Desimal;
  trinnskatt: Desimal;
  totalSkatt: Desimal;
  effektivSats: Desimal;
  nettoEtterSkatt: Desimal;
  forskuddPerKvartal: Desimal;
  forskuddsfrister: string[];
  satsAar: number;
  detaljer: {
    personfradragBrukt: Desimal;
    inntektEtterFradrag: Desimal;
    trinnskattLinjer: TrinnskattLinje[];
    trygdeavgiftSats: Desimal;
    trygdeavgiftNedreGrense: Desimal;
  };
}

export const skatteberegning = {
  estimat: (aar: number, inntekt?: Desimal) =>
    invoke<Skatteestimat>('skatteberegning.estimat', inntekt === undefined ? { aar } : { aar, inntekt }),
};
