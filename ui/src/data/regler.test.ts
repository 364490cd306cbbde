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
});
