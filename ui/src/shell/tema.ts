import { lokalLagring } from '../data/lokalLagring';

export type Tema = 'light' | 'dark' | 'system';

const NOEKKEL = 'brakvo:tema';
const MOERK = '(prefers-color-scheme: dark)';

// The stored choice as last read or written in this run; "system" follows the system's scheme.
let lagretTema: Tema = 'system';

const erTema = (verdi: unknown): verdi is Tema => verdi === 'light' || verdi === 'dark' || verdi === 'system';
const systemetErMoerkt = () => typeof window.matchMedia === 'function' && window.matchMedia(MOERK).matches;

/** The stored theme; anything else, a missing key or an unreadable store is "system". */
export async function hentTema(): Promise<Tema> {
  try {
    const verdi = await lokalLagring.hent(NOEKKEL);
    lagretTema = erTema(verdi) ? verdi : 'system';
  } catch {
    lagretTema = 'system';
  }
  return lagretTema;
}

export function brukTema(tema: Tema, moerkSystem = systemetErMoerkt()): void {
  const resultat = tema === 'system' ? (moerkSystem ? 'dark' : 'light') : tema;
  const rot = document.documentElement;
  rot.classList.toggle('dark', resultat === 'dark');
  rot.style.colorScheme = resultat;
}

/** Stores the theme (a failing store is ignored) and applies it at once. */
export async function settTema(tema: Tema): Promise<void> {
  lagretTema = tema;
  try {
    await lokalLagring.sett(NOEKKEL, tema);
  } catch {
    // The choice still holds for this run.
  }
  brukTema(tema);
}

/** Applies the stored theme and follows the system's scheme while the stored theme is "system". */
export async function startTema(): Promise<void> {
  brukTema(await hentTema());
  if (typeof window.matchMedia !== 'function') return;
  window.matchMedia(MOERK).addEventListener('change', (e) => {
    if (lagretTema === 'system') brukTema('system', e.matches);
  });
}
