import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AiArt, AiPanelRad } from '../../data/aiAktivitet';
import { kjerne } from '../../testing/kjerne';
import { AiAktivitetPanel } from './AiAktivitetPanel';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

function rad(id: number, art: AiArt, over: Partial<AiPanelRad> = {}): AiPanelRad {
  return {
    id,
    type: `${art}_utkast`,
    status: 'venter_bruker',
    tittel: `Utkast ${id}`,
    detalj: '',
    refBilagId: null,
    refFakturaId: null,
    refKjoringId: null,
    refFastKostnadId: null,
    kilde: 'ai',
    opprettet: '2026-03-12T09:00:00.000Z',
    behandletTidspunkt: null,
    art,
    harReferanse: true,
    kanForhandsvises: false,
    detaljAvkortet: false,
    ...over,
  };
}

const radFor = (tittel: string) => screen.getByText(tittel).closest('li') as HTMLElement;

beforeEach(() => kjerne.nullstill());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('AiAktivitetPanel', () => {
  it('shows each kind with its approve label and badge, and the waiting count', async () => {
    kjerne.svar['aiAktivitet.panel'] = () => ({
      rader: [
        rad(1, 'faktura'),
        rad(2, 'fast'),
        rad(3, 'bilag', { detalj: 'Kvittering fra Clas Ohlson' }),
        rad(4, 'kjorebok'),
        rad(5, 'annet'),
        rad(6, 'bilag', { status: 'fullfort' }),
        rad(7, 'bilag', { status: 'feil' }),
      ],
      venter: 5,
    });
    render(<AiAktivitetPanel />);
    await screen.findByText('5 venter på deg');
    const knapper = (t: string) =>
      within(radFor(t))
        .queryAllByRole('button')
        .map((b) => b.textContent);
    expect(knapper('Utkast 1')).toEqual(['Send', 'Forkast']);
    expect(knapper('Utkast 2')).toEqual(['Aktiver', 'Forkast']);
    expect(knapper('Utkast 3')).toEqual(['Bokfør', 'Forkast']);
    expect(knapper('Utkast 4')).toEqual(['Bokfør', 'Forkast']);
    expect(knapper('Utkast 5')).toEqual(['Fullfør', 'Forkast']);
    expect(knapper('Utkast 6')).toEqual([]);
    expect(knapper('Utkast 7')).toEqual([]);
    expect(radFor('Utkast 6').textContent).toContain('Fullført av deg');
    expect(radFor('Utkast 7').textContent).toContain('Forkastet');
    expect(radFor('Utkast 3').textContent).toContain('Kvittering fra Clas Ohlson');
    expect(radFor('Utkast 1').textContent).toContain('Venter på deg');
    expect(radFor('Utkast 1').textContent).toContain('Laget av din AI-agent');
  });

  it('shows the start of a long detail and fetches the whole one only when it is opened', async () => {
    kjerne.svar['aiAktivitet.panel'] = () => ({
      rader: [rad(1, 'bilag', { detalj: 'Starten av en lang tekst', detaljAvkortet: true })],
      venter: 1,
    });
    kjerne.svar['aiAktivitet.detalj'] = ({ id }) => (id === 1 ? 'Starten av en lang tekst og resten av den' : '');
    render(<AiAktivitetPanel />);
    await screen.findByText(/Starten av en lang tekst…/);
    expect(kjerne.kall('aiAktivitet.detalj')).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Vis hele' }));
    await screen.findByText('Starten av en lang tekst og resten av den');
    expect(kjerne.kall('aiAktivitet.detalj')).toEqual([{ id: 1 }]);
    expect(screen.queryByRole('button', { name: 'Vis hele' })).toBeNull();
  });

  it('renders nothing without rows', async () => {
    kjerne.svar['aiAktivitet.panel'] = () => ({ rader: [], venter: 0 });
    const { container } = render(<AiAktivitetPanel />);
    await waitFor(() => expect(kjerne.kall('aiAktivitet.panel')).toHaveLength(1));
    expect(container.innerHTML).toBe('');
  });

  it('approves, reloads and reports the change; a refusal shows under its row and the row waits', async () => {
    let ferdig = false;
    kjerne.svar['aiAktivitet.panel'] = () => ({
      rader: [rad(1, 'bilag', { status: ferdig ? 'fullfort' : 'venter_bruker' }), rad(2, 'bilag')],
      venter: ferdig ? 1 : 2,
    });
    kjerne.svar['aiAktivitet.godkjenn'] = ({ id }) => {
      if (id === 2) return Promise.reject(new Error('Kan ikke bokføre: debet (100) ≠ kredit (90).'));
      ferdig = true;
      return { alleredeGjort: false };
    };
    const onEndret = vi.fn();
    render(<AiAktivitetPanel onEndret={onEndret} />);
    fireEvent.click(within(await waitFor(() => radFor('Utkast 1'))).getByRole('button', { name: 'Bokfør' }));
    await screen.findByText('1 venter på deg');
    expect(onEndret).toHaveBeenCalledTimes(1);
    expect(radFor('Utkast 1').textContent).toContain('Fullført av deg');

    fireEvent.click(within(radFor('Utkast 2')).getByRole('button', { name: 'Bokfør' }));
    expect(await within(radFor('Utkast 2')).findByRole('alert')).toHaveProperty(
      'textContent',
      'Kan ikke bokføre: debet (100) ≠ kredit (90).',
    );
    expect(radFor('Utkast 2').textContent).toContain('Venter på deg');
    expect(onEndret).toHaveBeenCalledTimes(1);
  });

  it('does nothing on approve when the draft is gone, and discards it without asking', async () => {
    kjerne.svar['aiAktivitet.panel'] = () => ({ rader: [rad(1, 'kjorebok', { harReferanse: false })], venter: 1 });
    kjerne.svar['aiAktivitetDb.forkast'] = () => null;
    render(<AiAktivitetPanel />);
    const r = await waitFor(() => radFor('Utkast 1'));
    fireEvent.click(within(r).getByRole('button', { name: 'Bokfør' }));
    fireEvent.click(within(r).getByRole('button', { name: 'Forkast' }));
    await waitFor(() => expect(kjerne.kall('aiAktivitetDb.forkast')).toEqual([{ id: 1 }]));
    expect(kjerne.kall('aiAktivitet.godkjenn')).toEqual([]);
  });

  it('opens one preview at a time', async () => {
    kjerne.svar['aiAktivitet.panel'] = () => ({
      rader: [
        rad(1, 'faktura', { kanForhandsvises: true }),
        rad(2, 'bilag', { kanForhandsvises: true }),
        rad(3, 'kjorebok'),
      ],
      venter: 3,
    });
    kjerne.svar['aiAktivitet.forhandsvis'] = ({ id }) =>
      id === 1
        ? { faktura: true, linjer: [{ beskrivelse: 'Arbeid', antall: '5', prisPerEnhet: '800', linjesum: '5000' }] }
        : { faktura: false, linjer: [{ konto: '6540 Inventar', debet: '100', kredit: '0' }] };
    render(<AiAktivitetPanel />);
    await waitFor(() => radFor('Utkast 1'));
    expect(within(radFor('Utkast 3')).queryByRole('button', { name: 'Se' })).toBeNull();
    fireEvent.click(within(radFor('Utkast 1')).getByRole('button', { name: 'Se' }));
    const linjer = await screen.findByRole('table', { name: 'Fakturalinjer' });
    expect(linjer.textContent).toMatch(/Arbeid5 × 800,00\skr5\s000,00\skr/);
    fireEvent.click(within(radFor('Utkast 2')).getByRole('button', { name: 'Se' }));
    const bilag = await screen.findByRole('table', { name: 'Bilagslinjer' });
    expect(screen.queryByRole('table', { name: 'Fakturalinjer' })).toBeNull();
    expect(
      within(bilag)
        .getAllByRole('cell')
        .map((c) => c.textContent),
    ).toEqual(['6540 Inventar', '100,00\u00a0kr', '']);
    fireEvent.click(within(radFor('Utkast 2')).getByRole('button', { name: 'Skjul' }));
    expect(screen.queryByRole('table')).toBeNull();
  });

  it('reloads every 5 seconds without overlapping loads, keeping the list when a load fails', async () => {
    vi.useFakeTimers();
    let svar: () => unknown = () => ({ rader: [rad(1, 'bilag')], venter: 1 });
    kjerne.svar['aiAktivitet.panel'] = () => svar();
    render(<AiAktivitetPanel />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByText('Utkast 1')).toBeTruthy();

    // The connector writes a row: it shows on the next round.
    svar = () => ({ rader: [rad(2, 'faktura'), rad(1, 'bilag')], venter: 2 });
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(screen.getByText('Utkast 2')).toBeTruthy();

    svar = () => Promise.reject(new Error('database is locked'));
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(screen.getByText('Utkast 2')).toBeTruthy();

    // A load that hangs is not joined by another.
    svar = () => new Promise(() => {});
    const foer = kjerne.kall('aiAktivitet.panel').length;
    await act(() => vi.advanceTimersByTimeAsync(20000));
    expect(kjerne.kall('aiAktivitet.panel').length).toBe(foer + 1);
  });
});
