import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Bakgrunnsjobber, Konfigurasjon } from '../data/oppstart';
import { FEILKODE } from '../data/feilkoder';

const kjerne = vi.hoisted(() => ({
  kjor: vi.fn(),
  lastInnstillinger: vi.fn(),
  bakgrunn: vi.fn(),
  invoke: vi.fn(),
}));
vi.mock('../data/oppstart', () => ({
  oppstart: { kjor: kjerne.kjor, lastInnstillinger: kjerne.lastInnstillinger, bakgrunn: kjerne.bakgrunn },
}));
vi.mock('../data/bridge', async (original) => ({
  ...(await original<typeof import('../data/bridge')>()),
  invoke: kjerne.invoke,
}));
// The start screen has tests of its own; here it only stands where the shell puts it.
vi.mock('../views/DashboardView/DashboardView', () => ({ default: () => <p>Startskjerm</p> }));

const { App } = await import('./App');

const konfig = (synligeSeksjoner: string[], onboardingFullfort = true): Konfigurasjon => ({
  id: 1,
  synligeSeksjoner,
  onboardingFullfort,
});
const ferdig = (helsekontroll: Bakgrunnsjobber['helsekontroll'] = null): Bakgrunnsjobber => ({
  ferdig: true,
  helsekontroll,
  oppdatering: null,
});
const meny = () =>
  screen
    .getAllByRole('button')
    .filter((b) => b.dataset.seksjon)
    .map((b) => b.textContent);

beforeEach(() => {
  kjerne.invoke.mockResolvedValue('3.7.0');
  kjerne.bakgrunn.mockResolvedValue(ferdig());
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe('App start-up', () => {
  it('shows "Starter Brakvo..." until the start-up answers, then the sections of the settings', async () => {
    let svar: (v: { konfigurasjon: Konfigurasjon }) => void = () => {};
    kjerne.kjor.mockReturnValue(new Promise((ok) => (svar = ok)));
    render(<App />);
    expect(screen.getByText('Starter Brakvo...')).toBeTruthy();
    await act(async () => svar({ konfigurasjon: konfig(['kunder', 'dashboard']) }));
    expect(meny()).toEqual(['Dashboard', 'Kunder', 'Innstillinger']);
    expect(await screen.findByText('v3.7.0')).toBeTruthy();
  });

  it('shows the start-up failure with the message, the stack folded away, and logs it', async () => {
    const feil = new Error('noe uventet');
    kjerne.kjor.mockRejectedValue(feil);
    const { container } = render(<App />);
    expect(await screen.findByText('Kunne ikke starte appen')).toBeTruthy();
    expect(screen.getByText('noe uventet')).toBeTruthy();
    expect(container.querySelector('details pre')!.textContent).toMatch(/^Error: noe uventet\n\s+at /);
    expect(console.error).toHaveBeenCalledWith('[Brakvo] Feil ved oppstart:', feil);
    expect(screen.queryByRole('navigation')).toBeNull();
  });

  it('runs the start-up again from the card once the books that were locked are free', async () => {
    const { BroFeil } = await import('../data/bridge');
    kjerne.kjor.mockRejectedValueOnce(
      new BroFeil({
        feil: 'Regnskapet er låst av et annet program.',
        kode: FEILKODE.regnskapLaast,
        fil: '/d/brakvo.db',
      }),
    );
    kjerne.kjor.mockResolvedValueOnce({ konfigurasjon: konfig(['kunder']) });
    render(<App />);
    fireEvent.click(await screen.findByRole('button', { name: 'Prøv igjen' }));
    await screen.findByRole('navigation');
    expect(meny()).toEqual(['Kunder', 'Innstillinger']);
    expect(kjerne.kjor).toHaveBeenCalledTimes(2);
  });

  it('leaves the version line empty when the app service fails', async () => {
    kjerne.invoke.mockRejectedValue(new Error('nei'));
    kjerne.kjor.mockResolvedValue({ konfigurasjon: konfig([]) });
    const { container } = render(<App />);
    await screen.findByRole('navigation');
    expect(container.querySelector('.sidemeny-versjon')!.textContent).toBe('');
  });

  it('shows the damaged-attachment banner once the check reports, and "Se detaljer" opens the settings', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    kjerne.kjor.mockResolvedValue({ konfigurasjon: konfig(['dashboard']) });
    const korrupt = { id: 4, bilagId: 2, filnavn: 'a.pdf', aarsak: 'Vedlegg #4 (a.pdf) har korrupt data.' };
    kjerne.bakgrunn
      .mockResolvedValueOnce({ ferdig: false, helsekontroll: null, oppdatering: null })
      .mockResolvedValueOnce(
        ferdig({ kjort: 'x', totalt: 3, ok: 1, backfilt: 0, korrupte: [korrupt, { ...korrupt, id: 5 }] }),
      );
    // The settings' backup panels ask for their own records: no copies and no check yet.
    const tomme: Record<string, unknown> = {
      'databaseKopier.listDatabaseKopier': [],
      'vedleggDb.helsekontroll': null,
      'vedleggDb.sisteHelsekontroll': null,
    };
    kjerne.invoke.mockImplementation(async (cmd: string) => (cmd in tomme ? tomme[cmd] : '3.7.0'));
    render(<App />);
    await screen.findByRole('navigation');
    expect(screen.queryByRole('alert')).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(screen.getByText('2 korrupte vedlegg oppdaget')).toBeTruthy();
    expect(kjerne.bakgrunn).toHaveBeenCalledTimes(2);

    fireEvent.click(screen.getByRole('button', { name: 'Se detaljer' }));
    // The settings open on "Data & Backup".
    const fane = await screen.findByRole('button', { name: 'Data & Backup' });
    expect(fane.getAttribute('aria-current')).toBe('page');
    // The settings take the start screen's place; it does not stay above them.
    expect(screen.queryByText('Startskjerm')).toBeNull();
    expect(screen.getByText('2 korrupte vedlegg oppdaget')).toBeTruthy();
    vi.useRealTimers();
  });

  it('shows an offered update and drops it when its dialog closes', async () => {
    kjerne.kjor.mockResolvedValue({ konfigurasjon: konfig(['dashboard']) });
    kjerne.bakgrunn.mockResolvedValue({
      ferdig: true,
      helsekontroll: null,
      oppdatering: { tilgjengelig: true, nyVersjon: '3.8.0', navaerendeVersjon: '3.7.0', notater: '' },
    });
    render(<App />);
    const dialog = await screen.findByRole('dialog', { name: 'Ny versjon tilgjengelig!' });
    expect(dialog.textContent).toContain('v3.7.0 → v3.8.0');
    fireEvent.click(screen.getByRole('button', { name: 'Lukk' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('opens the onboarding wizard while the flag is 0, and reloads the settings once it closes', async () => {
    kjerne.kjor.mockResolvedValue({ konfigurasjon: konfig(['dashboard'], false) });
    kjerne.lastInnstillinger.mockResolvedValue(konfig(['dashboard', 'kunder']));
    const svar: Record<string, unknown> = { 'regler.tabeller': { bransjer: [] }, 'onboarding.fullfor': null };
    kjerne.invoke.mockImplementation(async (cmd: string) => (cmd in svar ? svar[cmd] : '3.7.0'));
    render(<App />);
    fireEvent.click(await screen.findByRole('button', { name: 'Hopp over hele veiviseren' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(kjerne.invoke).toHaveBeenCalledWith('onboarding.fullfor', { bransje: 'annet' });
    expect(kjerne.lastInnstillinger).toHaveBeenCalledTimes(1);
    expect(meny()).toEqual(['Dashboard', 'Kunder', 'Innstillinger']);
  });
});
