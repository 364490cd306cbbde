import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Kostnadsoversikt } from '../../data/fasteKostnader';
import { kjerne } from '../../testing/kjerne';
import FasteKostnaderView from './FasteKostnaderView';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const OVERSIKT: Kostnadsoversikt = {
  kostnader: [
    {
      kostnad: {
        id: 1,
        navn: 'Spotify',
        leverandor: 'Spotify AB',
        beloep: '100',
        mvaSats: '25',
        kontoNr: 6552,
        motkontoNr: 2061,
        frekvens: 'manedlig',
        nesteForfall: '2026-03-01',
        aktiv: true,
        notater: '',
        opprettet: '2026-01-01T00:00:00.000Z',
        standardKvitteringData: null,
        standardKvitteringFilnavn: '',
        standardKvitteringMime: '',
      },
      kvitteringStorrelse: 0,
      forfalt: true,
      antallForfalte: 1,
      frekvensNavn: 'Månedlig',
      inklMva: '125',
    },
  ],
  antallForfalte: 1,
  sumForfalte: '125',
};

beforeEach(() => {
  kjerne.svar = {
    'fasteKostnader.oversikt': () => OVERSIKT,
    'fasteKostnader.bokfor': () => ({
      antall: 1,
      sum: '125',
      melding: '✓ Bokført 1 kostnad',
      feil: ['Mangler konto 6999', 'Mangler konto 2710'],
      stoppet: true,
    }),
  };
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  kjerne.nullstill();
});

describe('FasteKostnaderView', () => {
  it('lists a due cost with its amount including VAT and its badge', async () => {
    render(<FasteKostnaderView />);
    await screen.findByText('Forfalt — bokfør');
    expect(screen.getByText('1 totalt · 1 forfalt nå')).toBeTruthy();
    expect(screen.getByText('Månedlig · Spotify AB · 6552')).toBeTruthy();
    expect(screen.getByText('inkl. 25% MVA')).toBeTruthy();
  });

  it('counts every due period of a cost that is behind', async () => {
    const [v] = OVERSIKT.kostnader;
    kjerne.svar['fasteKostnader.oversikt'] = () => ({
      kostnader: [{ ...v, antallForfalte: 3 }],
      antallForfalte: 3,
      sumForfalte: '375',
    });
    render(<FasteKostnaderView />);
    await screen.findByText('3 forfalt — bokfør');
    expect(screen.getByText('1 totalt · 3 forfalt nå')).toBeTruthy();
    expect(screen.getByRole('button', { name: /^Bokfør 3 forfalte \(375,00\skr\)$/ })).toBeTruthy();
  });

  it('asks first, then shows the summary and every message of the run', async () => {
    const spor = vi.spyOn(window, 'confirm').mockReturnValue(true);
    render(<FasteKostnaderView />);
    fireEvent.click(await screen.findByRole('button', { name: /^Bokfør 1 forfalte/ }));
    expect(spor.mock.calls[0][0]).toMatch(/^Bokfør 1 forfalte kostnader for 125,00\s?kr \(inkl\. mva\)\?$/);
    await screen.findByText('✓ Bokført 1 kostnad');
    expect(screen.getAllByRole('alert').map((a) => a.textContent)).toEqual([
      'Mangler konto 6999',
      'Mangler konto 2710',
    ]);
  });

  it('posts nothing when the owner answers no', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(false);
    render(<FasteKostnaderView />);
    fireEvent.click(await screen.findByRole('button', { name: /^Bokfør 1 forfalte/ }));
    expect(kjerne.kall('fasteKostnader.bokfor')).toEqual([]);
  });
});
