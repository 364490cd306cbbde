// Reply checks of the posting proxies: a reply of the wrong shape is an error, not a value.
import { invoke } from './bridge';

export function tekst(svar: unknown, cmd: string): string {
  if (typeof svar !== 'string') throw new Error(`Uventet svar fra ${cmd}.`);
  return svar;
}

export function heltall(svar: unknown, cmd: string): number {
  if (typeof svar !== 'number' || !Number.isInteger(svar)) throw new Error(`Uventet svar fra ${cmd}.`);
  return svar;
}

export async function kall<T>(
  cmd: string,
  args: Record<string, unknown>,
  les: (svar: unknown, cmd: string) => T,
): Promise<T> {
  return les(await invoke<unknown>(cmd, args), cmd);
}
