// The platform services the settings panels call: picking a file or folder, opening a folder in
// the system's file manager, and restarting the program.
import { invoke } from './bridge';

export { velgFil, velgMappe } from './filvalg';

export const aapneMappe = (path: string) => invoke<null>('plugin:opener|open_path', { path });

export const startPaaNytt = () => invoke<null>('plugin:process|restart');
