// Typed proxies of the SAF-T Financial export: the proposed file name and the file written to the
// chosen path (followed as the job "saft").
import { invoke } from './bridge';

export interface UtelattBilag {
  nummer: string;
  /** Why it was left out, as the owner reads it ("linje uten konto", "ugyldig dato «…»"). */
  grunn: string;
}

export interface SaftEksport {
  sti: string;
  antallBilag: number;
  /** Vouchers left out of the file, in voucher order. */
  utelatteBilag: UtelattBilag[];
}

export const saft = {
  filnavn: (aar: number) => invoke<string>('saft.filnavn', { aar }),
  genererSaft: (aar: number, sti: string) => invoke<SaftEksport>('saft.genererSaft', { aar, sti }),
};

export const SAFT_FILTER = { name: 'XML', extensions: ['xml'] };
