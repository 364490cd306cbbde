import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import { kjerne } from '../../testing/kjerne';
import { FakturaDetaljModal } from './FakturaDetaljModal';
import { FEILKODE } from '../../data/feilkoder';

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
    dagerTilForfall: 5 as number | null,
    forfalt: false,
    forfallsmerke: null,
    flisfarge: 'neutral',
    kreditnotaOriginal: null as number | null,
    kreditertAv: null as number | null,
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
  it('shows the lines as the core computed them: quantity × price − discount = amount', async () => {
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={() => {}} />);
    await screen.findByText('Arbeid');
    expect(screen.getByRole('columnheader', { name: 'Rabatt' })).toBeTruthy();
    const celler = screen.getAllByRole('cell').map((c) => c.textContent);
    expect(celler.slice(0, 6)).toEqual(['Arbeid', '2 timer', '100,00', '10%', '25%', '180,00\u00a0kr']);
    expect(screen.getByTestId('fakturering-sum-eks-mva').textContent).toBe('180,00\u00a0kr');
    expect(screen.getByTestId('fakturering-mva').textContent).toBe('45,00\u00a0kr');
    expect(screen.getByTestId('fakturering-totalt').textContent).toBe('225,00\u00a0kr');
    expect(screen.getByText('Takk for oppdraget')).toBeTruthy();
  });

  it('shows a credit note as credited, with no due date and no payment or credit to offer', async () => {
    lagret = {
      ...detalj('sendt', '13-2026'),
      handlinger: { rediger: false, bokfor: false, markerBetalt: false, krediter: false },
    };
    lagret.rad = { ...lagret.rad, statusTekst: 'Kreditert', kreditnotaOriginal: 1000, dagerTilForfall: null };
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={() => {}} />);
    await screen.findByText('Arbeid');
    expect(screen.getByRole('heading').textContent).toContain('Kreditnota 1001');
    expect(screen.getByText('Kreditert').className).toContain('merkelapp--purple');
    expect(screen.queryByText(/forfall/)).toBeNull();
    const tekster = knapper().map((b) => b.textContent);
    expect(tekster.some((t) => /Marker som betalt|Lag kreditnota/.test(t ?? ''))).toBe(false);
  });

  it('leaves the discount column out when no line has a discount', async () => {
    lagret.linjer[0].rabattProsent = '0';
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={() => {}} />);
    await screen.findByText('Arbeid');
    expect(screen.queryByRole('columnheader', { name: 'Rabatt' })).toBeNull();
  });

  it('asks for the payment date and bank account, and posts on that date', async () => {
    lagret = detalj('sendt', '12-2026');
    kjerne.svar['klokke.iDag'] = () => '2026-03-20';
    kjerne.svar['privatBevegelse.bankkontoer'] = () => [
      { id: 1, nummer: 1920, navn: 'Bankinnskudd', klasse: 1, mvaKode: 0, inngaaendeSaldo: '0', aktiv: true },
      { id: 2, nummer: 1930, navn: 'Sparekonto', klasse: 1, mvaKode: 0, inngaaendeSaldo: '0', aktiv: true },
    ];
    kjerne.svar['fakturaBokforing.registrerInnbetaling'] = () => {
      lagret = detalj('sendt', '12-2026');
      return '13-2026';
    };
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={() => {}} />);
    fireEvent.click(await screen.findByRole('button', { name: /Marker som betalt/ }));
    const dato = (await screen.findByLabelText('Innbetalingsdato')) as HTMLInputElement;
    await waitFor(() => expect(dato.value).toBe('2026-03-20'));
    expect(dato.min).toBe('2026-03-01');
    const bank = (await screen.findByLabelText('Bankkonto')) as HTMLSelectElement;
    expect(bank.value).toBe('1920');
    expect(kjerne.kall('fakturaBokforing.registrerInnbetaling')).toHaveLength(0);

    fireEvent.change(dato, { target: { value: '2026-03-10' } });
    fireEvent.change(bank, { target: { value: '1930' } });
    fireEvent.click(screen.getByRole('button', { name: 'Registrer innbetaling' }));
    expect((await screen.findByRole('status')).textContent).toBe('✓ Innbetaling bokført som bilag 13-2026');
    expect(kjerne.kall('fakturaBokforing.registrerInnbetaling')).toEqual([
      { fakturaId: 7, bankkonto: 1930, dato: '2026-03-10' },
    ]);
    expect(screen.queryByLabelText('Innbetalingsdato')).toBeNull();
  });

  it('asks before a payment dated later than today is posted, as the core asks, and Avbryt keeps the dialog', async () => {
    lagret = detalj('sendt', '12-2026');
    kjerne.svar['klokke.iDag'] = () => '2026-03-20';
    kjerne.svar['privatBevegelse.bankkontoer'] = () => [
      { id: 1, nummer: 1920, navn: 'Bankinnskudd', klasse: 1, mvaKode: 0, inngaaendeSaldo: '0', aktiv: true },
    ];
    const sporsmaal = 'Innbetalingsdatoen 01.06.2026 er senere enn i dag. Er datoen riktig?';
    kjerne.svar['fakturaBokforing.registrerInnbetaling'] = ({ senereDatoBekreftet }) => {
      if (!senereDatoBekreftet) throw new BroFeil({ feil: sporsmaal, kode: FEILKODE.senereEnnIDag });
      return '13-2026';
    };
    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    render(<FakturaDetaljModal fakturaId={7} onLukk={() => {}} onEndret={() => {}} />);
    fireEvent.click(await screen.findByRole('button', { name: /Marker som betalt/ }));
    const dato = (await screen.findByLabelText('Innbetalingsdato')) as HTMLInputElement;
    await waitFor(() => expect(dato.value).toBe('2026-03-20'));
    fireEvent.change(dato, { target: { value: '2026-06-01' } });

    fireEvent.click(screen.getByRole('button', { name: 'Registrer innbetaling' }));
    await waitFor(() => expect(confirm).toHaveBeenCalledTimes(1));
    expect(confirm).toHaveBeenCalledWith(sporsmaal);
    expect(screen.getByLabelText('Innbetalingsdato')).toBeTruthy();
    expect(screen.queryByRole('alert')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Registrer innbetaling' }));
    expect((await screen.findByRole('status')).textContent).toBe('✓ Innbetaling bokført som bilag 13-2026');
    expect(kjerne.kall('fakturaBokforing.registrerInnbetaling')).toEqual([
      { fakturaId: 7, bankkonto: 1920, dato: '2026-06-01' },
      { fakturaId: 7, bankkonto: 1920, dato: '2026-06-01' },
      { fakturaId: 7, bankkonto: 1920, dato: '2026-06-01', senereDatoBekreftet: true },
    ]);
    confirm.mockRestore();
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
