import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Jobbstand } from '../../data/fremdrift';
import { ingenJobb } from '../../testing/jobb';
import { kjerne } from '../../testing/kjerne';
import { glemGitteUtfall, SPOR_MS } from '../../widgets/useJobb';
import { AarsskifteKort } from './AarsskifteKort';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

beforeEach(() => {
  vi.useFakeTimers();
  kjerne.nullstill();
  glemGitteUtfall();
  kjerne.svar['bilagDb.aarsrom'] = () => ({ forste: 2020, siste: 2027, iAar: 2026 });
  kjerne.svar['saldoberegner.harInngaaendeBalanse'] = () => false;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('AarsskifteKort coming back to a running year-end', () => {
  it.each([
    {
      utfall: { ok: true as const, svar: { aar: 2025, antall: 6, resultatFort: '1000' } },
      tekst: /^6 balansekontoer fikk inngående saldo fra 2024\. Fjorårets resultat \(1.000,00.kr\)/,
      ferdig: 1,
    },
    {
      utfall: { ok: false as const, feil: { feil: 'Konto 2050 finnes ikke.', kode: null } },
      tekst: /^Feil: Konto 2050 finnes ikke\.$/,
      ferdig: 0,
    },
  ])('shows the run going on, then its outcome for the year it ran ($tekst)', async (t) => {
    let stand: Jobbstand = { ...ingenJobb, nr: 4, kjorer: true, etikett: 'Fører inngående saldoer for 2025' };
    kjerne.svar['fremdrift.stand'] = (a) => (a.jobb === 'aarsskifte' ? stand : ingenJobb);
    const onFerdig = vi.fn();
    render(<AarsskifteKort onFerdig={onFerdig} />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole('progressbar').textContent).toBe('Fører inngående saldoer for 2025…');
    const knapp = screen.getByRole('button', { name: 'Kjører…' }) as HTMLButtonElement;
    expect(knapp.disabled).toBe(true);

    stand = { ...stand, kjorer: false, utfall: t.utfall };
    await act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(screen.getByText(t.tekst)).toBeTruthy();
    expect(onFerdig).toHaveBeenCalledTimes(t.ferdig);
  });
});
