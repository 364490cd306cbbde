// The platform services the page calls: picking a file or folder, opening a path with the
// system's own program, running the mail program the core prepared, the program's version and
// restarting the program.
import { invoke } from './bridge';

export { velgFil, velgMappe } from './filvalg';

/** Opens a file or folder with the program the system picks for it (a folder in the file manager). */
export const aapneSti = (path: string) => invoke<null>('plugin:opener|open_path', { path });

export interface Kjoring {
  code: number | null;
  stdout: string;
  stderr: string;
  /** The program still had its window open when the service stopped waiting. */
  kjorer: boolean;
}

/** Runs a program the core prepared (the host runs only the one it allows), with its arguments. */
export const kjorProgram = (program: string, args: string[]) =>
  invoke<Kjoring>('plugin:shell|execute', { program, args });

export const appVersjon = () => invoke<string>('plugin:app|version');

export const startPaaNytt = () => invoke<null>('plugin:process|restart');
