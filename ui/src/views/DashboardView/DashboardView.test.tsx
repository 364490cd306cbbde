import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Oversikt } from '../../data/dashboard';
import type { Faktura } from '../../data/fakturaDb';
import { kjerne } from '../../testing/kjerne';
import DashboardView from './DashboardView';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const faktura = (id: number, nummer: number, forfallsdato: string) => ({ id, nummer, forfallsdato }) as Faktura;

const maaned = (navn: string, inntekt = '0', kostnad = '0') => ({
  navn,
  inntekt,
  kostnad,
  inntektHoyde: inntekt.startsWith('-') ? '0' : '45',
  kostnadHoyde: '0',
});

function oversikt(over: Partial<Oversikt> = {}): Oversikt {
  return {
    firmaNavn: 'Snekker Hansen',
    iDag: '2026-03-15',
    aar: 2026,
    maaned: 3,
    bankSaldo: '10500.5',
    omsetning: '1360',
    omsetningIfjor: '2000',
    aarsresultatYTD: '1360',
    endringProsent: -32,
    forfalteFakturaer: [
      {
        faktura: faktura(1, 1004, '2026-02-15'),
        kundenavn: 'Betaler AS',
        total: '1250',
        dagerForfalt: 28,
        paaminnelse: 'mailto:post@betaler.no?subject=P%C3%A5minnelse&body=Hei',
      },
      { faktura: faktura(2, 1005, '2026-03-14'), kundenavn: null, total: '250', dagerForfalt: 1, paaminnelse: null },
    ],
    ikkeForfalteFakturaer: [{ faktura: faktura(3, 1006, '2026-03-15'), total: '500' }],
    forfalteSum: '1500',
    ikkeForfalteSum: '500',
    maaneder: [maaned('Apr 25'), maaned('Jan 26', '-300'), maaned('Mar 26', '660', '100')],
    inntekt12: '360',
    kostnad12: '100',
    resultat12: '260',
    nesteFasteKostnader: [
      { kostnad: { id: 1, navn: 'Husleie', nesteForfall: '2026-03-08' } as never, dagerTil: -7, beloepInkMva: '125' },
      { kostnad: { id: 2, navn: 'Forsikring', nesteForfall: '2026-03-16' } as never, dagerTil: 1, beloepInkMva: '50' },
      { kostnad: { id: 3, navn: 'Lisens', nesteForfall: '2026-04-14' } as never, dagerTil: 30, beloepInkMva: '10' },
    ],
    skatt: null,
    ...over,
  };
}

beforeEach(() => {
  kjerne.nullstill();
  kjerne.svar['aiAktivitet.panel'] = () => ({ rader: [], venter: 0 });
  kjerne.svar['saldoberegner.ibAvvik'] = () => [];
});
afterEach(cleanup);

const tile = (tittel: string) => screen.getByText(tittel).closest('[data-testid="nokkeltall"]') as HTMLElement;

describe('DashboardView', () => {
  it('shows the figures, the overdue invoices with their reminder and the fixed costs falling due', async () => {
    kjerne.svar['dashboard.oversikt'] = () => oversikt();
    render(<DashboardView />);
    await screen.findByRole('heading', { name: 'Snekker Hansen' });
    expect(screen.getByText('Oversikt for 2026 · Oppdatert 15. mars 2026')).toBeTruthy();
    expect(tile('Bankbalanse').textContent).toMatch(/10\s500,50\skr/);
    expect(tile('Omsetning i år').textContent).toContain('-32% mot ifjor');
    expect(tile('Til mottakelse').textContent).toContain('1 faktura');
    expect(tile('Forfalte').textContent).toMatch(/1\s500,00\skr2 fakturaer/);

    const forfalte = screen.getAllByTestId('forfalt-faktura');
    expect(forfalte[0].textContent).toContain('Faktura 1004 — Betaler AS');
    expect(forfalte[0].textContent).toContain('28 dager forfalt · forfall 15.02.2026');
    expect(within(forfalte[0]).getByRole('link', { name: 'Send påminnelse' }).getAttribute('href')).toBe(
      'mailto:post@betaler.no?subject=P%C3%A5minnelse&body=Hei',
    );
    expect(forfalte[1].textContent).toContain('Faktura 1005 — Ukjent kunde');
    expect(forfalte[1].textContent).toContain('1 dag forfalt');
    expect(within(forfalte[1]).queryByRole('link')).toBeNull();

    expect(screen.getAllByTestId('fast-kostnad-forfall').map((r) => r.textContent)).toEqual([
      expect.stringContaining('Forfalt for 7 dager siden · 08.03.2026'),
      expect.stringContaining('Om 1 dag · 16.03.2026'),
      expect.stringContaining('Om 30 dager · 14.04.2026'),
    ]);
    // The 12 months' sums are whole kroner and print without decimals.
    expect(screen.getByTestId('graf-summer').textContent).toMatch(
      /Inntekt: 360\skr · Kostnad: 100\skr · Resultat: 260\skr$/,
    );
    expect(screen.getByText('Du har ikke nettoresultat hittil i år — ingen skatt å sette av enda.')).toBeTruthy();
    expect(screen.queryByTestId('aarsskifte-mangler')).toBeNull();
  });

  it('shows a typed opening balance beside the one last year closed with', async () => {
    const melding =
      'Inngående saldo 2026 for konto 1920 Bankinnskudd er lagt inn som 5000, men 2025 sluttet på 8000: tallene bygger på 8000.';
    kjerne.svar['dashboard.oversikt'] = () => oversikt();
    kjerne.svar['saldoberegner.ibAvvik'] = () => [
      { kontonummer: 1920, kontonavn: 'Bankinnskudd', lagret: '5000', fort: '8000', melding },
    ];
    render(<DashboardView />);
    const varsel = await screen.findByTestId('ib-avvik');
    expect(within(varsel).getByRole('listitem').textContent).toBe(melding);
    expect(kjerne.kall('saldoberegner.ibAvvik')[0]).toEqual({ aar: 2026 });
  });

  it('counts a fixed cost due today, one past due by a day, and days ahead', async () => {
    const kostnad = (id: number, dagerTil: number) => ({
      kostnad: { id, navn: `K${id}`, nesteForfall: '2026-03-15' } as never,
      dagerTil,
      beloepInkMva: '1',
    });
    kjerne.svar['dashboard.oversikt'] = () =>
      oversikt({ nesteFasteKostnader: [kostnad(1, -1), kostnad(2, 0), kostnad(3, 7)] });
    render(<DashboardView />);
    await screen.findByRole('heading', { name: 'Snekker Hansen' });
    expect(screen.getAllByTestId('fast-kostnad-forfall').map((r) => r.textContent?.split(' · ')[0])).toEqual([
      'K1Forfalt for 1 dag siden',
      'K2Forfaller i dag',
      'K3Om 7 dager',
    ]);
  });

  it('shows a tick when nothing is overdue, no change line without revenue last year, and the tax card', async () => {
    kjerne.svar['dashboard.oversikt'] = () =>
      oversikt({
        firmaNavn: '',
        forfalteFakturaer: [],
        endringProsent: null,
        skatt: {
          satserAar: 2026,
          aarsinntekt: '450000',
          totalSkatt: '120000',
          effektivSats: '26.7',
          maanedlig: '10000',
          hittil: '30000',
        },
      });
    render(<DashboardView />);
    await screen.findByRole('heading', { name: 'Oversikt' });
    expect(tile('Forfalte').textContent).toContain('✓Alt er betalt');
    expect(tile('Omsetning i år').textContent).not.toContain('mot ifjor');
    expect(screen.getByText('Ingen forfalte fakturaer 🎉')).toBeTruthy();
    expect(screen.getByText('Estimert effektiv sats: 26,7%')).toBeTruthy();
    expect(screen.getByText(/Du burde ha satt av 30\s000,00\skr til nå/)).toBeTruthy();
  });

  it('shows a short error with a retry when the figures cannot be read', async () => {
    kjerne.svar['dashboard.oversikt'] = () => Promise.reject(new Error('database is locked'));
    render(<DashboardView />);
    expect((await screen.findByRole('alert')).textContent).toBe('Kunne ikke laste oversikten: database is locked');
    kjerne.svar['dashboard.oversikt'] = () => oversikt();
    fireEvent.click(screen.getByRole('button', { name: 'Prøv igjen' }));
    await screen.findByRole('heading', { name: 'Snekker Hansen' });
    await waitFor(() => expect(screen.queryByRole('alert')).toBeNull());
  });
});
