// Typed proxies of the imports: the general ledger and the SAF-T file or archive are read by the
// core from the path picked in the host's dialog; the material-cost CSV is sent as base64. Each
// import runs as a job of the core, followed by its screen.
import { invoke } from './bridge';
import type { Base64, Desimal } from './verdier';

export interface HovedbokAnalyse {
  /** The file analysed. */
  sti: string;
  antallRader: number;
  antallBilag: number;
  antallNyeKontoer: number;
  antallIBLinjer: number;
  feil: string[];
  advarsler: string[];
  ubalanserteBilag: string[];
}

export interface HovedbokImportresultat {
  antallBilagOpprettet: number;
  antallBilagFantes: number;
  antallNyeKontoer: number;
  antallIBSatt: number;
  feil: string[];
  advarsler: string[];
}

export type SaftKildetype = 'fil' | 'mappe';

export interface SaftAnalyse {
  kildeSti: string;
  kildeType: SaftKildetype;
  saftFunnet: boolean;
  firmaNavn: string;
  organisasjonsnummer: string;
  periode: string;
  antallKontoer: number;
  antallNyeKontoer: number;
  antallTransaksjoner: number;
  antallVedlegg: number;
  vedleggKoblet: number;
  vedleggIkkeKoblet: number;
  /** Receipts that match no voucher of their year and number. */
  vedleggUtenBilag: string[];
  /** Which of the file's company fields the import takes, and why not. */
  firmafelt: SaftFirmafelt[];
  /** The file is another company's: the owner confirms before the import takes it. */
  annetForetak: string | null;
  feil: string[];
  advarsler: string[];
}

export interface SaftFirmafelt {
  felt: string;
  verdi: string;
  hentes: boolean;
  grunn: string | null;
}

export interface SaftImportresultat {
  bilagOpprettet: number;
  bilagFantes: number;
  kontoerOpprettet: number;
  vedleggImportert: number;
  feil: string[];
}

/** Column positions in the file's header; null for a field left unassigned. */
export interface MaterialkostKolonner {
  datoKolonne: number | null;
  beskrivelseKolonne: number | null;
  belopKolonne: number | null;
  mvaKolonne: number | null;
}

export interface MaterialkostFil extends MaterialkostKolonner {
  headers: string[];
  eksempel: string[];
  antallRader: number;
}

export interface MaterialkostRad {
  linjenr: number;
  dato: string;
  beskrivelse: string;
  belop: Desimal;
  mva: Desimal;
}

export interface MaterialkostForhaandsvisning {
  rader: MaterialkostRad[];
  hoppetOver: { linjenr: number; aarsak: string }[];
}

export interface MaterialkostResultat {
  antallOpprettet: number;
  antallFantes: number;
  feil: string[];
}

export const dataImport = {
  analyserHovedbokCsv: (sti: string) => invoke<HovedbokAnalyse>('dataImport.analyserHovedbokCsv', { sti }),
  importerHovedbokCsv: (sti: string) => invoke<HovedbokImportresultat>('dataImport.importerHovedbokCsv', { sti }),
  analyserSaftImport: (type: SaftKildetype, sti: string) =>
    invoke<SaftAnalyse>('dataImport.analyserSaftImport', { type, sti }),
  importerSaft: (type: SaftKildetype, sti: string, bekreftAnnetForetak = false) =>
    invoke<SaftImportresultat>('dataImport.importerSaft', { type, sti, bekreftAnnetForetak }),
  materialkostKolonner: (data: Base64) => invoke<MaterialkostFil>('dataImport.materialkostKolonner', { data }),
  materialkostForhaandsvisning: (data: Base64, k: MaterialkostKolonner) =>
    invoke<MaterialkostForhaandsvisning>('dataImport.materialkostForhaandsvisning', {
      data,
      datoKolonne: k.datoKolonne,
      beskrivelseKolonne: k.beskrivelseKolonne,
      belopKolonne: k.belopKolonne,
      mvaKolonne: k.mvaKolonne,
    }),
  importerMaterialkost: (
    data: Base64,
    k: MaterialkostKolonner,
    linjer: number[],
    kostnadskontoId: number | null,
    bankkontoId: number | null,
    prosjektId: number | null,
  ) =>
    invoke<MaterialkostResultat>('dataImport.importerMaterialkost', {
      data,
      datoKolonne: k.datoKolonne,
      beskrivelseKolonne: k.beskrivelseKolonne,
      belopKolonne: k.belopKolonne,
      mvaKolonne: k.mvaKolonne,
      linjer,
      kostnadskontoId,
      bankkontoId,
      prosjektId,
    }),
};
