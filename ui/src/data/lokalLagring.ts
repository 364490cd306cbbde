import { invoke } from './bridge';

// The per-machine preferences store, kept by the host in one file for every page of this machine.
export const lokalLagring = {
  hent: (noekkel: string) => invoke<string | null>('lokalLagring.hent', { noekkel }),
  sett: (noekkel: string, verdi: string) => invoke<null>('lokalLagring.sett', { noekkel, verdi }),
  fjern: (noekkel: string) => invoke<null>('lokalLagring.fjern', { noekkel }),
};
