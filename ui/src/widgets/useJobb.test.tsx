import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../testing/kjerne';
import { invoke } from '../data/bridge';
import type { Jobbstand } from '../data/fremdrift';
import { Fremdriftslinje } from './Fremdriftslinje';
import { glemGitteUtfall, SPOR_MS, useJobb, type Jobbutfall } from './useJobb';

vi.mock('../data/bridge', async (original) => ({
  ...(await original<typeof import('../data/bridge')>()),
  invoke: (await import('../testing/kjerne')).kjerne.invoke,
}));

// A core whose job runs until the test lets it end: the stand the screen reads, and the long
// command's reply held back meanwhile.
function holdtKjerne(start: Partial<Jobbstand> = {}) {
  let stand: Jobbstand = { nr: 0, kjorer: false, ferdig: 0, totalt: 0, etikett: '', utfall: null, ...start };
  let slipp: (svar: string) => void = () => undefined;
  let feil: (e: Error) => void = () => undefined;
  kjerne.svar['fremdrift.stand'] = () => stand;
  kjerne.svar['lang.jobb'] = () => {
    stand = { ...stand, nr: stand.nr + 1, kjorer: true, ferdig: 0, totalt: 0, utfall: null };
    return new Promise<string>((ja, nei) => {
      slipp = ja;
      feil = nei;
    });
  };
  return {
    meld: (ferdig: number, totalt: number, etikett = '') => (stand = { ...stand, ferdig, totalt, etikett }),
    async ferdig(svar: string) {
      stand = { ...stand, kjorer: false, utfall: { ok: true, svar } };
      slipp(svar);
      await act(() => vi.advanceTimersByTimeAsync(0));
    },
    async feiler(melding: string) {
      stand = { ...stand, kjorer: false, utfall: { ok: false, feil: { feil: melding, kode: null } } };
      feil(new Error(melding));
      await act(() => vi.advanceTimersByTimeAsync(0));
    },
  };
}

const utfall: Jobbutfall<string>[] = [];

function Eksport({ avbryt = false }: { avbryt?: boolean }) {
  const jobb = useJobb<string>('saft', (u) => utfall.push(u));
  return (
    <div>
      <button type="button" onClick={() => void jobb.start(async () => (avbryt ? null : invoke<string>('lang.jobb')))}>
        Start
      </button>
      {jobb.kjorer && <Fremdriftslinje stand={jobb.stand} tekst="Eksporterer" enhet="bilag" />}
    </div>
  );
}

const neste = () => act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
const linje = () => screen.queryByRole('progressbar');

beforeEach(() => {
  vi.useFakeTimers();
  kjerne.nullstill();
  glemGitteUtfall();
  utfall.length = 0;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('useJobb', () => {
  it('shows the core’s progress while its own run goes on, then gives the reply once', async () => {
    const kjerne_ = holdtKjerne();
    render(<Eksport />);
    await neste();
    fireEvent.click(screen.getByRole('button', { name: 'Start' }));
    await neste();
    expect(linje()?.textContent).toBe('Eksporterer…');
    kjerne_.meld(250, 1000, 'Skriver bilag');
    await neste();
    expect(linje()?.getAttribute('aria-valuenow')).toBe('25');
    expect(linje()?.textContent).toBe('25 % — Skriver bilag… (250 av 1000 bilag)');
    await kjerne_.ferdig('/s.xml');
    await neste();
    await neste();
    expect(utfall).toEqual([{ ok: true, svar: '/s.xml' }]);
    expect(linje()).toBeNull();
  });

  it('finds a run again when the screen comes back: finished while away, or still running', async () => {
    for (const ferdigBorte of [true, false]) {
      const kjerne_ = holdtKjerne();
      const forste = render(<Eksport />);
      await neste();
      fireEvent.click(screen.getByRole('button', { name: 'Start' }));
      await neste();
      forste.unmount(); // the owner goes to another section
      if (ferdigBorte) await kjerne_.ferdig('/s.xml');
      else kjerne_.meld(3, 10);

      render(<Eksport />);
      await neste();
      if (!ferdigBorte) {
        expect(linje()?.getAttribute('aria-valuenow')).toBe('30');
        expect(utfall).toEqual([]);
        await kjerne_.ferdig('/s.xml');
        await neste();
      }
      expect(utfall).toEqual([{ ok: true, svar: '/s.xml' }]);
      expect(linje()).toBeNull();
      cleanup();

      render(<Eksport />); // a third visit: the outcome was given already
      await neste();
      expect(utfall).toHaveLength(1);
      cleanup();
      utfall.length = 0;
      glemGitteUtfall();
    }
  });

  it('gives a failure that ended while the screen was away as its message', async () => {
    const kjerne_ = holdtKjerne();
    const forste = render(<Eksport />);
    await neste();
    fireEvent.click(screen.getByRole('button', { name: 'Start' }));
    await neste();
    forste.unmount();
    await kjerne_.feiler('Disken er full.');
    render(<Eksport />);
    await neste();
    expect(utfall).toEqual([{ ok: false, feil: 'Disken er full.' }]);
  });

  it('shows a run that ended before the page first looked as no news, and finds one that runs', async () => {
    holdtKjerne({ nr: 4, utfall: { ok: true, svar: '/gammel.xml' } });
    render(<Eksport />);
    await neste();
    expect(utfall).toEqual([]);
    cleanup();

    glemGitteUtfall();
    const kjerne_ = holdtKjerne({ nr: 5, kjorer: true, ferdig: 1, totalt: 2 });
    render(<Eksport />);
    await neste();
    expect(linje()?.getAttribute('aria-valuenow')).toBe('50');
    await kjerne_.ferdig('/annen.xml');
    await neste();
    expect(utfall).toEqual([{ ok: true, svar: '/annen.xml' }]);
  });

  it('starts nothing more while its own run is out: one call, one outcome', async () => {
    const kjerne_ = holdtKjerne();
    render(<Eksport />);
    await neste();
    const start = screen.getByRole('button', { name: 'Start' });
    fireEvent.click(start);
    fireEvent.click(start);
    await neste();
    fireEvent.click(start);
    await kjerne_.ferdig('/s.xml');
    await neste();
    expect(kjerne.kall('lang.jobb')).toHaveLength(1);
    expect(utfall).toEqual([{ ok: true, svar: '/s.xml' }]);
  });

  it('gives nothing and stops when the owner cancels before the job starts', async () => {
    holdtKjerne();
    render(<Eksport avbryt />);
    await neste();
    fireEvent.click(screen.getByRole('button', { name: 'Start' }));
    await neste();
    await neste();
    expect(utfall).toEqual([]);
    expect(linje()).toBeNull();
    expect(kjerne.kall('lang.jobb')).toEqual([]);
  });
});
