import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Konto } from '../data/kontoDb';
import { betalingskontoer, privatKort } from '../views/FasteKostnaderView/betalingskontoer';
import { iOmraade, KontoValg } from './KontoValg';

const konto = (nummer: number, aktiv = true): Konto => ({
  id: nummer,
  nummer,
  navn: `Konto ${nummer}`,
  klasse: Math.floor(nummer / 1000),
  mvaKode: 0,
  inngaaendeSaldo: '0',
  aktiv,
});

afterEach(cleanup);

const valg = () => screen.getAllByRole('option').map((o) => o.textContent);

describe('KontoValg', () => {
  const alle = [konto(1230), konto(1250, false), konto(6020), konto(6010), konto(7999), konto(8000)];
  const aktive = alle.filter((k) => k.aktiv);

  it('offers the range, keeps an inactive choice marked, and hints when the range is empty', () => {
    const { rerender } = render(
      <KontoValg
        kontoer={{ alle, aktive }}
        utvalg={iOmraade(6000, 6099)}
        verdi={6020}
        onChange={() => {}}
        ny={false}
      />,
    );
    expect(valg()).toEqual(['6020 Konto 6020', '6010 Konto 6010']);
    rerender(
      <KontoValg
        kontoer={{ alle, aktive }}
        utvalg={iOmraade(1200, 1499)}
        verdi={1250}
        onChange={() => {}}
        ny={false}
      />,
    );
    expect(valg()).toEqual(['1230 Konto 1230', '1250 Konto 1250 (inaktiv)']);
    rerender(
      <KontoValg
        kontoer={{ alle, aktive }}
        utvalg={iOmraade(1700, 1799)}
        verdi={1740}
        onChange={() => {}}
        ny={false}
      />,
    );
    expect(valg()).toEqual(['1740 (aktiver i Kontoplan)']);
  });

  it('replaces a new record’s default that is not among the choices by the first choice', async () => {
    const endret = vi.fn();
    render(<KontoValg kontoer={{ alle, aktive }} utvalg={iOmraade(6000, 6099)} verdi={6300} onChange={endret} ny />);
    await waitFor(() => expect(endret).toHaveBeenCalledWith(6020));
  });

  it('orders the paying accounts private deposit first, then bank, 2400, 2060, the rest', () => {
    const kontoer = [2400, 1500, 2061, 1950, 2060, 1920, 3000, 1000].map((n) => konto(n));
    expect(betalingskontoer(kontoer).map((k) => k.nummer)).toEqual([2061, 1920, 1950, 2400, 2060, 1000, 1500]);
    expect(privatKort(konto(2061))).toBe('  ← privat kort');
    expect(privatKort(konto(1920))).toBe('');
  });
});
