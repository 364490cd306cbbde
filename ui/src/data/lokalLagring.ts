import { invoke } from './bridge';

// The per-machine preferences store, kept by the host in one file for every page of this machine.
export const lokalLagring = {
  hent: (nokkel: string) => invoke<string | null>('lokalLagring.hent', { nokkel }),
  sett: (nokkel: string, verdi: string) => invoke<null>('lokalLagring.sett', { nokkel, verdi }),
  fjern: (nokkel: string) => invoke<null>('lokalLagring.fjern', { nokkel }),
};
