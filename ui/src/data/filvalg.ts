// The host's open dialog: a file or a folder the owner picks, which the core may then read.
import { invoke } from './bridge';
import type { Filfilter } from './lagring';

/** One file; null when the owner cancelled. */
export const velgFil = (filtre: Filfilter[]) => invoke<string | null>('plugin:dialog|open', { filters: filtre });

/** One folder; null when the owner cancelled. */
export const velgMappe = () => invoke<string | null>('plugin:dialog|open', { directory: true });
