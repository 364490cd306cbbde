import { klokke } from '../data/klokke';
import { useSisteSvar } from './useSisteSvar';

/** Asks the core for today once, on mount; `onIDag` gets the date, `onFeil` the failure's text. */
export function useIDag(onIDag: (dato: string) => void, onFeil?: (melding: string) => void): void {
  useSisteSvar(() => klokke.iDag(), [], { svar: onIDag, feil: onFeil });
}
