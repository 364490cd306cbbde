import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import { FakturaDetaljModal } from './FakturaDetaljModal';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const detalj = (status: string, bilagsnummer: string | null) => ({
  rad: {
    faktura: {
      id: 7,
      nummer: 1001,
      kundeId: 1,
      fakturadato: '2026-03-01',
      forfallsdato: '2026-03-15',
      status,
      vaarReferanse: '',
      deresReferanse: '',
      kid: '',
      notat: 'Takk for oppdraget',
      internNotat: '',
      sendtTidspunkt: null,
      epostSendtTidspunkt: null,
      bilagsnummer,
      opprettet: '',
      prosjektId: null,
      reverseCharge: false,
    },
    kundenavn: 'Ola Nordmann AS',
    totalsum: '225',
    statusTekst: status === 'kladd' ? 'Kladd' : 'Sendt',
    dagerTilForfall: 5,
    forfalt: false,
    forfallsmerke: null,
    flisfarge: 'neutral',
    kreditnotaOriginal: null,
    kreditertAv: null,
  },
  linjer: [
    {
      id: 1,
      fakturaId: 7,
      beskrivelse: 'Arbeid',
      antall: '2',
      enhet: 'timer',
      prisPerEnhet: '100',
      mvaSats: '25',
      rabattProsent: '10',
      beloepEksMva: '180',
    },
  ],
  handlinger: {
    rediger: true,
    bokfor: status === 'kladd',
    markerBetalt: status !== 'kladd',
    krediter: status !== 'kladd',
  },
  sumEksMva: '180',
  sumMva: '45',
});

let lagret = detalj('kladd', null);
let bokfor: () => Promise<unknown>;

beforeEach(() => {
  lagret = detalj('kladd', null);
  kjerne.nullstill();
  kjerne.svar = {
    'fakturaListe.detalj': () => lagret,
    'fakturaBokforing.bokforFaktura': () => bokfor(),
  };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const knapper = () => screen.getAllByRole('button').filter((b) => b.getAttribute('aria-label') !== 'Lukk');

describe('FakturaDetaljModal', () => {
  it('shows the lines as the core computed them', async () => {
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={() => {}} />);
    await screen.findByText('Arbeid');
    const celler = screen.getAllByRole('cell').map((c) => c.textContent);
    expect(celler.slice(0, 5)).toEqual(['Arbeid', '2 timer', '100,00', '25%', '180,00\u00a0kr']);
    expect(screen.getByTestId('fakturering-sum-eks-mva').textContent).toBe('180,00\u00a0kr');
    expect(screen.getByTestId('fakturering-mva').textContent).toBe('45,00\u00a0kr');
    expect(screen.getByTestId('fakturering-totalt').textContent).toBe('225,00\u00a0kr');
    expect(screen.getByText('Takk for oppdraget')).toBeTruthy();
  });

  it('disables every action while one runs, and shows a refusal without closing', async () => {
    let avvis: (e: unknown) => void = () => {};
    bokfor = () => new Promise((_, nei) => (avvis = nei));
    const onEndret = vi.fn();
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={onEndret} />);
    fireEvent.click(await screen.findByRole('button', { name: /Bokfør faktura/ }));
    await waitFor(() => expect(knapper().every((b) => (b as HTMLButtonElement).disabled)).toBe(true));
    await act(async () => avvis(Object.assign(new Error('Mangler konto 1500.'), { feil: 'Mangler konto 1500.' })));
    expect((await screen.findByRole('alert')).textContent).toBe('Mangler konto 1500.');
    expect(knapper().some((b) => (b as HTMLButtonElement).disabled)).toBe(false);
    expect(onEndret).not.toHaveBeenCalled();
  });

  it('after a success shows the invoice as stored and the confirmation for three seconds', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    bokfor = async () => {
      lagret = detalj('sendt', '12-2026');
      return '12-2026';
    };
    const onEndret = vi.fn();
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={onEndret} />);
    fireEvent.click(await screen.findByRole('button', { name: /Bokfør faktura/ }));
    expect((await screen.findByRole('status')).textContent).toBe('✓ Bokført som bilag 12-2026');
    expect(screen.getByText('Bilag 12-2026')).toBeTruthy();
    expect(screen.queryByRole('button', { name: /Bokfør faktura/ })).toBeNull();
    expect(screen.getByRole('button', { name: /Marker som betalt/ })).toBeTruthy();
    expect(onEndret).toHaveBeenCalledOnce();
    await act(async () => vi.advanceTimersByTime(3000));
    expect(screen.queryByRole('status')).toBeNull();
  });
});
