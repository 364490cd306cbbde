// The platform services the settings panels call: picking a file or folder, opening a folder in
// the system's file manager, and restarting the program.
import { invoke } from './bridge';
import type { Filfilter } from './lagring';

/** One file; null when the owner cancelled. */
export const velgFil = (filter: Filfilter) =>
  invoke<string | null>('plugin:dialog|open', { multiple: false, directory: false, filters: [filter] });

/** One folder; null when the owner cancelled. */
export const velgMappe = (title: string, defaultPath: string) =>
  invoke<string | null>('plugin:dialog|open', { multiple: false, directory: true, title, defaultPath });

export const aapneMappe = (path: string) => invoke<null>('plugin:opener|open_path', { path });

export const startPaaNytt = () => invoke<null>('plugin:process|restart');
