import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import LikviditetsbudsjettView from './LikviditetsbudsjettView';
import { kjerne } from '../../testing/kjerne';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const maaned = (mnd: number, inn: string, ut: string, netto: string, prognose: string) => ({
  aar: 2026,
  mnd,
  navn: `${['Mar', 'Apr', 'Mai'][mnd - 3]} 2026`,
  inn,
  ut,
  netto,
  prognose,
});

beforeEach(() => {
  kjerne.svar = {
    'likviditet.prognose': (a) =>
      a.maaneder === 3
        ? {
            poster: [
              { dato: '2026-04-10', beskrivelse: 'Husleie (—)', beloep: '-2125', type: 'ut', kategori: 'Fast kostnad' },
            ],
            maaneder: [
              maaned(3, '0', '0', '0', '-2000'),
              maaned(4, '0', '2125', '-2125', '-4125'),
              maaned(5, '0', '0', '0', '-4125'),
            ],
            startsaldo: '-2000',
            totalInn: '0',
            totalUt: '2125',
            netto: '-2125',
            sluttprognose: '-4125',
            negativ: true,
          }
        : {
            poster: [],
            maaneder: [],
            startsaldo: '500',
            totalInn: '0',
            totalUt: '0',
            netto: '0',
            sluttprognose: '500',
            negativ: false,
          },
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('LikviditetsbudsjettView', () => {
  it('starts on six months and offers the empty note', async () => {
    render(<LikviditetsbudsjettView />);
    expect(screen.getByText('Laster...')).toBeTruthy();
    await screen.findByText(/Ingen forventede transaksjoner\./);
    expect(screen.getByText('Forventet kontantstrøm de neste 6 månedene')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(kjerne.kall('likviditet.prognose')).toEqual([{ maaneder: 6 }]);
  });

  it('warns of a negative forecast and marks it red', async () => {
    render(<LikviditetsbudsjettView />);
    await screen.findByText('Prognose etter 6 mnd');
    fireEvent.change(screen.getByRole('combobox', { name: 'Horisont' }), { target: { value: '3' } });
    expect((await screen.findByRole('alert')).textContent).toContain('Advarsel: negativ likviditet i prognosen.');
    expect(screen.getByText('Prognose etter 3 mnd').nextElementSibling!.className).toContain('rapport-roed');
    expect(screen.getByText('Forventede transaksjoner (1)')).toBeTruthy();
    const rad = screen.getByText('Apr 2026').closest('tr')!;
    expect(rad.children[1].textContent).toBe('—');
    expect(rad.children[2].textContent).toMatch(/^−.*2\s125,00/);
  });
});
