import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import FradragView from './FradragView';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const bruk = (beloep: string) => ({ aktivert: Number(beloep) > 0, beloep });

beforeEach(() => {
  kjerne.svar = {
    'klokke.iDag': () => '2026-03-10',
    'bilagDb.aarsrom': () => ({ forste: 2020, siste: 2027, iAar: 2026 }),
    'fradrag.status': () => ({
      hjemmekontor: bruk('12000'),
      kjorebok: bruk('0'),
      diett: bruk('0'),
      elektronisk: bruk('0'),
      totalt: '12000',
      satser: {
        hjemmekontorStandard: '2240',
        kmSats: '3.5',
        diettMedOvernatting: '1012',
        diettKort: '397',
        diettLang: '736',
        elektroniskMaks: '4392',
        bevertningMaks: '637',
      },
    }),
    'fradrag.beregnHjemmekontor': (a) =>
      a.metode === 'standard'
        ? { andelProsent: '0', fradrag: '2240', forStort: false }
        : { andelProsent: '100', fradrag: '100000', forStort: true },
    'fradrag.bokforHjemmekontor': () => {
      throw new Error('Hjemmekontor-fradraget for 2026 er allerede bokført (bilag 1-2026).');
    },
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('FradragView', () => {
  it('shows used deductions with their amounts and the rates of the year', async () => {
    const bytt = vi.fn();
    render(<FradragView onByttSeksjon={bytt} />);
    await screen.findByText('Bokfør automatisk');
    expect(screen.getByText(/Standardfradrag kr 2 240\/år/)).toBeTruthy();
    expect(screen.getByText('Statens km-sats (kr 3,50/km) for kjøring i jobb')).toBeTruthy();
    expect(screen.getByText('Brukt: 12 000,00 kr')).toBeTruthy();
    expect(screen.getByRole('button', { name: /Bokfør mer/ })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Gå til kjørebok/ }));
    expect(bytt).toHaveBeenCalledWith('kjorebok');
    fireEvent.click(screen.getByRole('button', { name: /Bevertning av kunder/ }));
    expect(screen.getByText(/bokfør på 7350/)).toBeTruthy();
  });

  it('keeps the home-office dialog open with the core’s refusal, and refuses an office larger than the dwelling', async () => {
    render(<FradragView />);
    fireEvent.click(await screen.findByRole('button', { name: /Bokfør mer/ }));
    const bokfor = await screen.findByRole('button', { name: /Bokfør 2\s240,00\skr/ });
    fireEvent.click(bokfor);
    expect(await screen.findByText('Hjemmekontor-fradraget for 2026 er allerede bokført (bilag 1-2026).')).toBeTruthy();
    expect(screen.getByRole('dialog', { name: 'Hjemmekontor-fradrag' })).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: /Faktiske kostnader/ }));
    await waitFor(() =>
      expect(screen.getByText('Hjemmekontoret kan ikke være større enn total bolig. Sjekk arealene.')).toBeTruthy(),
    );
  });
});
