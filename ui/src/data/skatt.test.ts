import { afterEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn();
vi.mock('./bridge', () => ({ invoke: (...a: unknown[]) => invoke(...a) }));

describe('skatt', () => {
  afterEach(() => invoke.mockReset());

  it('leaves the year and the date out when not given, so the core picks its defaults', async () => {
    const { skatt } = await import('./skatt');
    invoke.mockResolvedValue('0');
    await skatt.beregn('500000');
    await skatt.beregn('500000', 2026);
    await skatt.ekstrapolerAarsinntekt('100000');
    expect(invoke.mock.calls).toEqual([
      ['skatt.beregn', { inntekt: '500000' }],
      ['skatt.beregn', { inntekt: '500000', aar: 2026 }],
      ['skatt.ekstrapolerAarsinntekt', { inntekt: '100000' }],
    ]);
  });
});
