import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import { kjerne } from '../../testing/kjerne';
import { TilbudDetaljModal } from './TilbudDetaljModal';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const handlinger = (status: string) => ({
  markerSendt: status === 'kladd',
  aksepter: status === 'kladd' || status === 'sendt',
  avslaa: status === 'kladd' || status === 'sendt',
  konverter: status === 'akseptert',
  rediger: status !== 'konvertert',
  slett: status !== 'konvertert',
});

const detalj = (status: string) => ({
  rad: {
    tilbud: {
      id: 4,
      nummer: 12,
      kundeId: 1,
      prosjektId: null,
      tittel: 'Nytt bad',
      beskrivelse: 'Første etasje\nog kjeller',
      dato: '2026-03-10',
      gyldigTil: '2026-04-09',
      status,
      sendtTidspunkt: null,
      akseptertTidspunkt: null,
      konvertertFakturaId: status === 'konvertert' ? 31 : null,
      notat: '',
      opprettet: '',
    },
    kundenavn: 'Kari Bygg AS',
    prosjektnavn: 'Hytta',
    statusTekst: status,
    fakturanummer: status === 'konvertert' ? 1031 : null,
  },
  linjer: [
    {
      id: 1,
      tilbudId: 4,
      beskrivelse: 'Fliser',
      antall: '3',
      enhet: 'm2',
      prisPerEnhet: '99.99',
      mvaSats: '25',
      rabattProsent: '10',
      sortering: 0,
      netto: '270',
      pris: '100',
    },
  ],
  summer: { netto: '270', mva: '67', brutto: '337' },
  handlinger: handlinger(status),
});

let status = 'kladd';

beforeEach(() => {
  status = 'kladd';
  kjerne.nullstill();
  kjerne.svar = { 'tilbudListe.detalj': () => detalj(status) };
});
afterEach(cleanup);

const knappetekster = () =>
  screen
    .getAllByRole('button')
    .filter((b) => b.getAttribute('aria-label') !== 'Lukk')
    .map((b) => b.textContent?.trim());

describe('TilbudDetaljModal', () => {
  it.each([
    ['kladd', ['Marker som sendt', 'Akseptert', 'Avslått', 'Rediger', 'Slett']],
    ['sendt', ['Akseptert', 'Avslått', 'Rediger', 'Slett']],
    ['akseptert', ['Konverter til faktura', 'Rediger', 'Slett']],
    ['utlopt', ['Rediger', 'Slett']],
    ['konvertert', []],
  ])('offers in status %s only the steps the core allows', async (s, ventet) => {
    status = s;
    render(<TilbudDetaljModal tilbudId={4} onLukk={() => {}} onEndret={() => {}} onKonvertert={() => {}} />);
    await screen.findByText('Fliser');
    expect(knappetekster()).toEqual(ventet);
    if (s === 'konvertert')
      expect(screen.getByText('Konvertert til faktura (#1031). Tilbudet kan ikke endres.')).toBeTruthy();
  });

  it('shows the lines and totals the core sent, in whole kroner', async () => {
    render(<TilbudDetaljModal tilbudId={4} onLukk={() => {}} onEndret={() => {}} onKonvertert={() => {}} />);
    await screen.findByText('Fliser');
    const celler = screen.getAllByRole('cell').map((c) => c.textContent);
    expect(celler.slice(0, 4)).toEqual(['Fliser (25% mva) −10%', '3 m2', '100\u00a0kr', '270\u00a0kr']);
    expect(screen.getByTestId('tilbud-total').textContent).toBe('337\u00a0kr');
    expect(screen.getByText(/Kari Bygg AS · prosjekt: Hytta/)).toBeTruthy();
  });

  it('names the invoice the quote became by its number, not its row id', async () => {
    status = 'akseptert';
    kjerne.svar['tilbudDb.konverterTilFaktura'] = () => {
      status = 'konvertert';
      return 31;
    };
    const konvertert = vi.fn();
    render(<TilbudDetaljModal tilbudId={4} onLukk={() => {}} onEndret={() => {}} onKonvertert={konvertert} />);
    fireEvent.click(await screen.findByRole('button', { name: /Konverter til faktura/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Ja, konverter' }));
    await waitFor(() => expect(konvertert).toHaveBeenCalledWith(1031));
  });

  it('converts once on a double click and shows a refusal in the detail, closing the question', async () => {
    status = 'akseptert';
    let avvis: (e: unknown) => void = () => {};
    kjerne.svar['tilbudDb.konverterTilFaktura'] = () => new Promise((_, nei) => (avvis = nei));
    const konvertert = vi.fn();
    render(<TilbudDetaljModal tilbudId={4} onLukk={() => {}} onEndret={() => {}} onKonvertert={konvertert} />);
    fireEvent.click(await screen.findByRole('button', { name: /Konverter til faktura/ }));
    const ja = screen.getByRole('button', { name: 'Ja, konverter' });
    fireEvent.click(ja);
    fireEvent.click(ja);
    expect(kjerne.kall('tilbudDb.konverterTilFaktura')).toEqual([{ id: 4 }]);
    avvis(new BroFeil({ feil: 'Tilbudet er allerede konvertert', kode: FEILKODE.alleredeKonvertert }));
    await screen.findByRole('alert');
    expect(screen.getByRole('alert').textContent).toBe('Tilbudet er allerede konvertert');
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Ja, konverter' })).toBeNull());
    expect(konvertert).not.toHaveBeenCalled();
  });
});
