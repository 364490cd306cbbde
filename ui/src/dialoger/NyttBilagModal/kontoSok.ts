// Searching and keeping account choices valid in the account pick lists.
import { kontoDb, type Konto } from '../../data/kontoDb';

export const MAKS_TREFF = 80;

/** Active accounts when nothing is typed (the chosen one first if inactive); else all accounts matching every term. */
export function filtrerKontoer(
  aktive: Konto[],
  alle: Konto[],
  valgtId: number | null,
  sok: string,
  maks = MAKS_TREFF,
): Konto[] {
  const termer = sok.trim().toLocaleLowerCase('nb-NO').split(/\s+/).filter(Boolean);
  let treff: Konto[];
  if (termer.length === 0) {
    treff = aktive;
    if (valgtId !== null && !aktive.some((k) => k.id === valgtId)) {
      const valgt = alle.find((k) => k.id === valgtId);
      if (valgt) treff = [valgt, ...aktive];
    }
  } else {
    treff = alle.filter((k) => {
      const tekst = `${k.nummer} ${k.navn}`.toLocaleLowerCase('nb-NO');
      return termer.every((t) => tekst.includes(t));
    });
  }
  return maks > 0 ? treff.slice(0, maks) : treff;
}

export async function hentKontolister(): Promise<{ alle: Konto[]; aktive: Konto[] }> {
  const [alle, aktive] = await Promise.all([kontoDb.alle(), kontoDb.aktive()]);
  return { alle, aktive };
}

export function beholdGyldigKontovalg(valgt: number, kandidater: number[]): number {
  if (kandidater.includes(valgt)) return valgt;
  return kandidater[0] ?? valgt;
}

export function sikreKontoIListe(liste: Konto[], nummer: number, alle: Konto[]): Konto[] {
  if (liste.some((k) => k.nummer === nummer)) return liste;
  const konto = alle.find((k) => k.nummer === nummer);
  return konto ? [...liste, konto] : liste;
}
