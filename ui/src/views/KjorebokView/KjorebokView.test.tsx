import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Kjorebokliste } from '../../data/kjorebok';
import type { Kjorebok } from '../../data/kjorebokDb';
import { kjerne } from '../../testing/kjerne';
import { AdresseFelt } from './AdresseFelt';
import KjorebokView from './KjorebokView';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const tur = (id: number, dato: string, bilagId: number | null, formal = 'Kundemøte'): Kjorebok => ({
  id,
  dato,
  fra: 'Oslo',
  til: 'Bergen',
  formal,
  kilometer: '12.345',
  sats: '3.5',
  beloep: '43.2075',
  bilagId,
  opprettet: '2026-01-01T00:00:00.000Z',
});

const LISTE: Kjorebokliste = {
  aar: 2026,
  turer: [tur(1, '2026-02-28', 9), tur(2, '2026-03-03', null, ''), tur(3, '2026-03-05', null)],
  utkast: [3],
  ubokforte: [2],
  sumUbokfort: '43.21',
  sumTotalt: '129.62',
  kmTotalt: '37.035',
  sats: '3.5',
  bekreftelse: 'Bokfør 1 kjøring som ett samlebilag for 43,21 kr?',
};

beforeEach(() => {
  kjerne.svar = {
    'klokke.iDag': () => '2026-03-10',
    'bilagDb.aarsrom': () => ({ forste: 2020, siste: 2027, iAar: 2026 }),
    'kjorebok.liste': ({ aar }) => (aar === 2026 ? LISTE : { ...LISTE, aar, turer: [], ubokforte: [], utkast: [] }),
  };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
  kjerne.nullstill();
});

describe('KjorebokView', () => {
  it('shows the year with its trips, booked, unbooked and drafted', async () => {
    render(<KjorebokView />);
    await screen.findByText('Bokført');
    expect(screen.getByText(/^3 kjøringer · 37 km · 129,62\s?kr\s+totalt$/)).toBeTruthy();
    expect(screen.getByText('Ikke bokført')).toBeTruthy();
    expect(screen.getByText('Utkast fra AI – venter på godkjenning')).toBeTruthy();
    expect(screen.getAllByText('12 km · Sats 3,50 kr/km · Kundemøte')).toHaveLength(2);
    expect(screen.getByText('12 km · Sats 3,50 kr/km')).toBeTruthy();
    expect(screen.getByRole('button', { name: /^Bokfør 1 \(43,21\s?kr\)$/ })).toBeTruthy();
    expect(kjerne.kall('kjorebok.liste')).toEqual([{ aar: 2026 }]);
  });

  it('another year reloads and an empty one says how to start', async () => {
    render(<KjorebokView />);
    await screen.findByText('Bokført');
    fireEvent.change(screen.getByRole('spinbutton'), { target: { value: '2027' } });
    await screen.findByText('Ingen kjøringer registrert i 2027');
    expect(screen.getByText(/^Statens sats 2027: 3,50\s?kr per km$/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: /^Bokfør/ })).toBeNull();
  });

  it('posts the trips it showed after the question, and shows a refusal in red', async () => {
    const spor = vi.spyOn(window, 'confirm').mockReturnValue(true);
    kjerne.svar['kjorebok.bokforSamlebilag'] = () => ({
      bilagsnummer: '4-2026',
      antall: 1,
      melding: '✓ Bokført 1 kjøring som bilag 4-2026',
    });
    render(<KjorebokView />);
    fireEvent.click(await screen.findByRole('button', { name: /^Bokfør 1/ }));
    await screen.findByText('✓ Bokført 1 kjøring som bilag 4-2026');
    expect(spor.mock.calls[0][0]).toBe(LISTE.bekreftelse);
    expect(kjerne.kall('kjorebok.bokforSamlebilag')).toEqual([{ aar: 2026, kjoringIder: [2] }]);

    kjerne.svar['kjorebok.bokforSamlebilag'] = () => {
      throw new Error('Mangler konto 2060 Privatuttak. Aktiver i Kontoplan.');
    };
    fireEvent.click(screen.getByRole('button', { name: /^Bokfør 1/ }));
    expect((await screen.findByRole('alert')).textContent).toBe('Mangler konto 2060 Privatuttak. Aktiver i Kontoplan.');
  });

  it('a failed load is shown instead of "Laster..."', async () => {
    kjerne.svar['kjorebok.liste'] = () => {
      throw new Error('databasen er låst');
    };
    render(<KjorebokView />);
    expect((await screen.findByRole('alert')).textContent).toBe('Kunne ikke laste kjøreboken: databasen er låst');
    expect(screen.queryByText('Laster...')).toBeNull();
  });

  it('deletes a trip only on yes', async () => {
    const spor = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    kjerne.svar['kjorebokDb.slett'] = () => null;
    render(<KjorebokView />);
    await screen.findByText('Bokført');
    fireEvent.click(screen.getAllByRole('button', { name: 'Slett' })[0]);
    expect(kjerne.kall('kjorebokDb.slett')).toEqual([]);
    fireEvent.click(screen.getAllByRole('button', { name: 'Slett' })[0]);
    expect(spor.mock.calls[1][0]).toBe('Slett kjøring fra 28.02.2026?');
    await vi.waitFor(() => expect(kjerne.kall('kjorebokDb.slett')).toEqual([{ id: 1 }]));
  });
});

describe('AdresseFelt', () => {
  function Felt() {
    const [verdi, settVerdi] = useState('');
    return <AdresseFelt value={verdi} onChange={settVerdi} placeholder="F.eks. Bergen" />;
  }

  it('asks 250 ms after the last change, from two characters, and a choice lands before the list closes', async () => {
    vi.useFakeTimers();
    kjerne.svar['maps_autocomplete'] = ({ input }) => [`${String(input)}gata 1, Oslo`, 'Storgata 1, Tromsø'];
    render(<Felt />);
    const felt = screen.getByPlaceholderText('F.eks. Bergen') as HTMLInputElement;
    fireEvent.change(felt, { target: { value: 'Stor' } });
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(kjerne.kall('maps_autocomplete')).toEqual([]);
    fireEvent.focus(felt);
    fireEvent.change(felt, { target: { value: 'S' } });
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(kjerne.kall('maps_autocomplete')).toEqual([]);

    fireEvent.change(felt, { target: { value: 'St' } });
    await act(() => vi.advanceTimersByTimeAsync(200));
    fireEvent.change(felt, { target: { value: 'Sto' } });
    await act(() => vi.advanceTimersByTimeAsync(249));
    expect(kjerne.kall('maps_autocomplete')).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(kjerne.kall('maps_autocomplete')).toEqual([{ input: 'Sto' }]);
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual(['Stogata 1, Oslo', 'Storgata 1, Tromsø']);

    fireEvent.blur(felt);
    await act(() => vi.advanceTimersByTimeAsync(100));
    fireEvent.mouseDown(screen.getByText('Storgata 1, Tromsø'));
    expect(felt.value).toBe('Storgata 1, Tromsø');
    expect(screen.queryByRole('listbox')).toBeNull();
  });

  it('gives up a look-up still waiting on the map service once the owner types on', async () => {
    vi.useFakeTimers();
    const hengende: Array<(forslag: string[]) => void> = [];
    kjerne.svar['maps_autocomplete'] = () => new Promise((svar) => hengende.push(svar)); // the service hangs
    render(<Felt />);
    const felt = screen.getByPlaceholderText('F.eks. Bergen');
    fireEvent.focus(felt);
    fireEvent.change(felt, { target: { value: 'Sto' } });
    await act(() => vi.advanceTimersByTimeAsync(250));
    const signal = (n: number) =>
      (
        (kjerne.invoke.mock.calls.filter((c) => c[0] === 'maps_autocomplete')[n] as unknown[])[2] as {
          signal: AbortSignal;
        }
      ).signal;
    expect(signal(0).aborted).toBe(false);
    fireEvent.change(felt, { target: { value: 'Stor' } });
    expect(signal(0).aborted).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(kjerne.kall('maps_autocomplete')).toEqual([{ input: 'Sto' }, { input: 'Stor' }]);
    expect(signal(1).aborted).toBe(false);
    hengende.forEach((svar) => svar([])); // the service answers at last: the places are free again
    await act(() => vi.advanceTimersByTimeAsync(0));
  });

  it('closes the list 150 ms after the field is left, and a failed look-up offers nothing', async () => {
    vi.useFakeTimers();
    kjerne.svar['maps_autocomplete'] = () => ['Bergen sentrum'];
    render(<Felt />);
    const felt = screen.getByPlaceholderText('F.eks. Bergen');
    fireEvent.focus(felt);
    fireEvent.change(felt, { target: { value: 'Berg' } });
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(screen.getByRole('listbox')).toBeTruthy();
    fireEvent.blur(felt);
    await act(() => vi.advanceTimersByTimeAsync(149));
    expect(screen.getByRole('listbox')).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.queryByRole('listbox')).toBeNull();

    kjerne.svar['maps_autocomplete'] = () => {
      throw new Error('Google-kvoten er brukt opp (prøv igjen senere)');
    };
    fireEvent.focus(felt);
    fireEvent.change(felt, { target: { value: 'Bergen' } });
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(screen.queryByRole('listbox')).toBeNull();
  });
});

describe('NyKjoringModal', () => {
  it('looks the distance up, shows the allowance and saves the trip at the list year’s rate', async () => {
    kjerne.svar['maps_distance_km'] = () => '463.2';
    kjerne.svar['maps_autocomplete'] = () => [];
    kjerne.svar['kjorebok.beregnetFradrag'] = ({ kilometer, sats }) =>
      kilometer === null ? null : kilometer === '463.2' && sats === '3.5' ? '1621.2' : '0';
    kjerne.svar['kjorebok.lagreKjoring'] = () => 7;
    render(<KjorebokView />);
    fireEvent.click(await screen.findByRole('button', { name: /Ny kjøring/ }));
    const dialog = await screen.findByRole('dialog', { name: 'Ny kjøring' });
    expect(dialog.querySelector('[data-testid="beregnet-fradrag"]')?.textContent).toContain('Skriv inn kilometer');
    const beregn = screen.getByRole('button', { name: /Beregn km fra adressene/ }) as HTMLButtonElement;
    expect(beregn.disabled).toBe(true);

    fireEvent.change(screen.getByPlaceholderText('F.eks. Oslo sentrum'), { target: { value: 'Oslo' } });
    fireEvent.change(screen.getByPlaceholderText('F.eks. Bergen'), { target: { value: 'Bergen' } });
    fireEvent.click(beregn);
    await vi.waitFor(() => expect((screen.getByPlaceholderText('0') as HTMLInputElement).value).toBe('463,2'));
    expect(kjerne.kall('maps_distance_km')).toEqual([{ fra: 'Oslo', til: 'Bergen' }]);
    await vi.waitFor(() =>
      expect(dialog.querySelector('[data-testid="beregnet-fradrag"]')?.textContent).toMatch(
        /1\s621,20\s?kr463 km × 3,50 kr/,
      ),
    );

    fireEvent.change(screen.getByPlaceholderText('3,50'), { target: { value: '' } });
    fireEvent.change(screen.getByPlaceholderText('F.eks. Befaring hos kunde i Drammen'), {
      target: { value: 'Befaring' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Lagre kjøring' }));
    await vi.waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(kjerne.kall('kjorebok.lagreKjoring')).toEqual([
      { dato: '2026-03-10', kilometer: '463.2', sats: '3.5', fra: 'Oslo', til: 'Bergen', formal: 'Befaring' },
    ]);
  });

  it('shows the lookup’s and the save’s refusals in the dialog', async () => {
    kjerne.svar['maps_autocomplete'] = () => [];
    kjerne.svar['kjorebok.beregnetFradrag'] = () => null;
    kjerne.svar['maps_distance_km'] = () => {
      throw new Error('Fant ingen kjørerute mellom adressene');
    };
    kjerne.svar['kjorebok.lagreKjoring'] = () => {
      throw new Error('Skriv inn antall kilometer.');
    };
    render(<KjorebokView />);
    fireEvent.click(await screen.findByRole('button', { name: /Ny kjøring/ }));
    fireEvent.change(screen.getByPlaceholderText('F.eks. Oslo sentrum'), { target: { value: 'Oslo' } });
    fireEvent.change(screen.getByPlaceholderText('F.eks. Bergen'), { target: { value: 'Longyearbyen' } });
    fireEvent.click(screen.getByRole('button', { name: /Beregn km fra adressene/ }));
    expect((await screen.findByRole('alert')).textContent).toBe('Fant ingen kjørerute mellom adressene');
    fireEvent.click(screen.getByRole('button', { name: 'Lagre kjøring' }));
    await vi.waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Skriv inn antall kilometer.'));
    expect(screen.getByRole('dialog')).toBeTruthy();
  });
});
