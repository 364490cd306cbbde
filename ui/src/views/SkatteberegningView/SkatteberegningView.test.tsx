import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import SkatteberegningView, { lesInntekt } from './SkatteberegningView';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const estimat = (inntekt: string, satsAar: number, linjer: unknown[] = []) => ({
  aarsresultat: '400000',
  naeringsinntekt: inntekt,
  personskatt: '1',
  trygdeavgift: '2',
  trinnskatt: '3',
  totalSkatt: '100001',
  effektivSats: '25',
  nettoEtterSkatt: '299999',
  forskuddPerKvartal: '25000.25',
  forskuddsfrister: ['15.03.2026', '15.06.2026', '15.09.2026', '15.12.2026'],
  satsAar,
  detaljer: {
    personfradragBrukt: '114540',
    inntektEtterFradrag: '285460',
    trinnskattLinjer: linjer,
    trygdeavgiftSats: '0.108',
    trygdeavgiftNedreGrense: '99650',
  },
});

beforeEach(() => {
  kjerne.svar = {
    'klokke.iDag': () => '2026-03-10',
    'bilagDb.aarsrom': () => ({ forste: 2020, siste: 2027, iAar: 2026 }),
    'skatteberegning.estimat': (a) => estimat(String(a.inntekt ?? '400000'), a.aar === 2027 ? 2026 : Number(a.aar)),
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('SkatteberegningView', () => {
  it('reads typed incomes with blanks and a decimal comma, keeps the last estimate for text that is no number', () => {
    expect(lesInntekt('')).toBeUndefined();
    expect(lesInntekt('500 000')).toBe('500000');
    expect(lesInntekt('500000,00')).toBe('500000.00');
    expect(lesInntekt('   ')).toBe('0');
    expect(lesInntekt('abc')).toBeNull();
  });

  it('shows the estimate, the quarterly instalments to the øre and the nearest parameter set', async () => {
    render(<SkatteberegningView />);
    await screen.findByText('Detaljert oppsplitting');
    expect(kjerne.kall('skatteberegning.estimat')).toEqual([{ aar: 2026 }]);
    expect(screen.getAllByText('25 000,25 kr')).toHaveLength(4);
    expect(screen.queryByText('Trinnskatt — detaljer')).toBeNull();
    expect(screen.getByText('Bruker årets resultat')).toBeTruthy();

    fireEvent.change(screen.getByPlaceholderText('F.eks. 500000'), { target: { value: 'tusen' } });
    expect(screen.getByText('Bruker tilpasset inntekt')).toBeTruthy();
    expect(kjerne.kall('skatteberegning.estimat')).toHaveLength(1);

    fireEvent.change(screen.getByPlaceholderText('F.eks. 500000'), { target: { value: '500 000' } });
    await waitFor(() => expect(kjerne.kall('skatteberegning.estimat').pop()).toEqual({ aar: 2026, inntekt: '500000' }));

    // Only a whole year within the books' years is sent: not the digits on the way, not one past next year.
    const kallFoer = kjerne.kall('skatteberegning.estimat').length;
    for (const delvis of ['2', '20', '202', '2028'])
      fireEvent.change(screen.getByRole('spinbutton'), { target: { value: delvis } });
    expect(screen.getByText('Oppgi et år fra 2020 til 2027.')).toBeTruthy();
    expect(kjerne.kall('skatteberegning.estimat')).toHaveLength(kallFoer);
    fireEvent.change(screen.getByRole('spinbutton'), { target: { value: '2027' } });
    expect(await screen.findByText(/2026 \(nyeste tilgjengelige\)/)).toBeTruthy();
    expect(kjerne.kall('skatteberegning.estimat').pop()).toEqual({ aar: 2027, inntekt: '500000' });
  });
});
