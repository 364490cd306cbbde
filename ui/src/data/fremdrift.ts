// Typed proxy of the long jobs as the core keeps them: the running one's progress, or the last
// one's outcome, by kind. It answers while a restore has the books closed.
import { invoke, type Feilsvar } from './bridge';

export type Jobbnavn =
  | 'saft'
  | 'excel'
  | 'hovedbokanalyse'
  | 'hovedbokimport'
  | 'saftanalyse'
  | 'saftimport'
  | 'materialkostimport'
  | 'backup'
  | 'backupsjekk'
  | 'gjenopprettingssjekk'
  | 'gjenoppretting'
  | 'databasekopi'
  | 'kopigjenoppretting'
  | 'aarsskifte';

export interface Jobbstand {
  /** The latest run; 0 before the first. */
  nr: number;
  kjorer: boolean;
  ferdig: number;
  /** 0 while the total is not known. */
  totalt: number;
  /** The step under way, for a job that names its steps. */
  etikett: string;
  /** The finished run's reply or its error; null while it runs. */
  utfall: { ok: true; svar: unknown } | { ok: false; feil: Feilsvar } | null;
}

export const fremdrift = {
  stand: (jobb: Jobbnavn) => invoke<Jobbstand>('fremdrift.stand', { jobb }),
};
