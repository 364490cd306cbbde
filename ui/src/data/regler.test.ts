import { afterEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn();
vi.mock('./bridge', () => ({ invoke: (...a: unknown[]) => invoke(...a) }));

async function lastRegler() {
  vi.resetModules();
  return import('./regler');
}

describe('regler', () => {
  afterEach(() => invoke.mockReset());

  it('asks for the tables once per run, and again after a failed request', async () => {
    invoke.mockRejectedValueOnce(new Error('nede')).mockResolvedValue({ bransjer: [] });
    const { hentTabeller } = await lastRegler();
    await expect(hentTabeller()).rejects.toThrow('nede');
    await expect(hentTabeller()).resolves.toEqual({ bransjer: [] });
    await hentTabeller();
    expect(invoke).toHaveBeenCalledTimes(2);
    expect(invoke).toHaveBeenCalledWith('regler.tabeller');
  });

  it('sends invoice lines with their decimals as text', async () => {
    invoke.mockResolvedValue({ totalsum: '125.01' });
    const { regler } = await lastRegler();
    const linje = { antall: '3', prisPerEnhet: '33.335', rabattProsent: '0', mvaSats: '25' };
    await regler.fakturaSummer([linje]);
    expect(invoke).toHaveBeenCalledWith('regler.fakturaSummer', { linjer: [linje] });
  });
});
