// Typed proxies of the deduction calculators: the year's usage and rates, the calculators'
// figures and the three postings. Amounts are decimal texts from the core.
import { invoke } from './bridge';
import type { Desimal } from './verdier';

export interface Bruk {
  aktivert: boolean;
  beloep: Desimal;
}

export interface Fradragsstatus {
  hjemmekontor: Bruk;
  kjorebok: Bruk;
  diett: Bruk;
  elektronisk: Bruk;
  totalt: Desimal;
  satser: {
    hjemmekontorStandard: Desimal;
    kmSats: Desimal;
    diettMedOvernatting: Desimal;
    diettKort: Desimal;
    diettLang: Desimal;
    elektroniskMaks: Desimal;
    bevertningMaks: Desimal;
  };
}

export interface Hjemmekontor {
  aar: number;
  metode: 'standard' | 'faktisk';
  totalKvm?: Desimal;
  kontorKvm?: Desimal;
  kostnader?: Desimal;
}

export type Reisetype = 'med_overnatting' | 'dagsdiett_kort' | 'dagsdiett_lang';

export interface Diett {
  reisedato: string;
  dager: number;
  type: Reisetype;
  reisemaal: string;
  formaal: string;
}

export interface OpprettetBilag {
  id: number;
  nummer: string;
}

export const fradrag = {
  status: (aar: number) => invoke<Fradragsstatus>('fradrag.status', { aar }),
  beregnHjemmekontor: (h: Hjemmekontor) =>
    invoke<{ andelProsent: Desimal; fradrag: Desimal; forStort: boolean }>('fradrag.beregnHjemmekontor', {
      aar: h.aar,
      metode: h.metode,
      totalKvm: h.totalKvm,
      kontorKvm: h.kontorKvm,
      kostnader: h.kostnader,
    }),
  bokforHjemmekontor: (h: Hjemmekontor) =>
    invoke<OpprettetBilag>('fradrag.bokforHjemmekontor', {
      aar: h.aar,
      metode: h.metode,
      totalKvm: h.totalKvm,
      kontorKvm: h.kontorKvm,
      kostnader: h.kostnader,
    }),
  beregnDiett: (d: Diett) =>
    invoke<{ sats: Desimal; beloep: Desimal }>('fradrag.beregnDiett', {
      reisedato: d.reisedato,
      dager: d.dager,
      type: d.type,
      reisemaal: d.reisemaal,
      formaal: d.formaal,
    }),
  bokforDiett: (d: Diett) =>
    invoke<OpprettetBilag>('fradrag.bokforDiett', {
      reisedato: d.reisedato,
      dager: d.dager,
      type: d.type,
      reisemaal: d.reisemaal,
      formaal: d.formaal,
    }),
  bokforElektronisk: (aar: number, beloep?: Desimal) =>
    invoke<OpprettetBilag>('fradrag.bokforElektronisk', beloep === undefined ? { aar } : { aar, beloep }),
};
