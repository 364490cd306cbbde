import { beforeEach, describe, expect, it, vi } from 'vitest';

const lager = new Map<string, string>();
let lagerFeiler = false;
vi.mock('../data/lokalLagring', () => ({
  lokalLagring: {
    hent: async (nokkel: string) => {
      if (lagerFeiler) throw new Error('utilgjengelig');
      return lager.get(nokkel) ?? null;
    },
    sett: async (nokkel: string, verdi: string) => {
      if (lagerFeiler) throw new Error('utilgjengelig');
      lager.set(nokkel, verdi);
      return null;
    },
  },
}));

// A colour-scheme query whose answer the test flips, as the system would.
let moerkt = false;
const lyttere: ((e: { matches: boolean }) => void)[] = [];
window.matchMedia = ((query: string) => ({
  get matches() {
    return query === '(prefers-color-scheme: dark)' && moerkt;
  },
  addEventListener: (_: string, lytter: (e: { matches: boolean }) => void) => lyttere.push(lytter),
})) as unknown as typeof window.matchMedia;
const systemetBytter = (tilMoerkt: boolean) => {
  moerkt = tilMoerkt;
  for (const lytter of lyttere) lytter({ matches: tilMoerkt });
};

const { hentTema, settTema, startTema } = await import('./tema');
const rot = () => ({
  moerk: document.documentElement.classList.contains('dark'),
  skjema: document.documentElement.style.colorScheme,
});

beforeEach(() => {
  lager.clear();
  lagerFeiler = false;
  moerkt = false;
});

describe('theme', () => {
  it.each([
    [undefined, 'system'],
    ['light', 'light'],
    ['dark', 'dark'],
    ['system', 'system'],
    ['blå', 'system'],
  ])('reads the stored %j as %j', async (lagret, tema) => {
    if (lagret !== undefined) lager.set('brakvo:tema', lagret);
    expect(await hentTema()).toBe(tema);
  });

  it('reads an unreadable store as system', async () => {
    lagerFeiler = true;
    expect(await hentTema()).toBe('system');
  });

  it('follows the system while the theme is system, and not while it is light', async () => {
    await startTema();
    expect(rot()).toEqual({ moerk: false, skjema: 'light' });
    systemetBytter(true);
    expect(rot()).toEqual({ moerk: true, skjema: 'dark' });
    await settTema('light');
    expect(lager.get('brakvo:tema')).toBe('light');
    expect(rot()).toEqual({ moerk: false, skjema: 'light' });
    systemetBytter(false);
    systemetBytter(true);
    expect(rot()).toEqual({ moerk: false, skjema: 'light' });
  });

  it('applies a chosen theme even when the store cannot keep it', async () => {
    lagerFeiler = true;
    await settTema('dark');
    expect(rot()).toEqual({ moerk: true, skjema: 'dark' });
  });
});
