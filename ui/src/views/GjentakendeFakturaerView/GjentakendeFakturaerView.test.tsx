import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import { kjerne } from '../../testing/kjerne';
import GjentakendeFakturaerView from './GjentakendeFakturaerView';
import GjentakendeMalModal from './GjentakendeMalModal';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const kort = (id: number, navn: string, aktiv: boolean, genererbar: boolean, merke: string | null) => ({
  mal: {
    id,
    kundeId: 1,
    navn,
    frekvens: 'manedlig',
    startDato: '2026-01-31',
    sluttDato: null,
    nesteDato: '2026-03-28',
    forfallsdager: 14,
    aktiv,
    vaarReferanse: '',
    deresReferanse: '',
    notat: '',
    internNotat: '',
    sisteGenerert: null,
    antallGenererte: 2,
    opprettet: '',
    oppdatert: '',
  },
  undertekst: 'Kari Bygg AS · Månedlig · 2 fakturaer sendt',
  dagerTil: 0,
  genererbar,
  flisfarge: aktiv ? 'rose' : 'neutral',
  merke,
});

beforeEach(() => {
  kjerne.nullstill();
  kjerne.svar = {
    'gjentakendeFaktura.liste': () => [
      kort(1, 'Drift', true, true, 'Forfaller i dag'),
      kort(2, 'Lisens', false, false, 'Pauset'),
    ],
  };
});
afterEach(cleanup);

describe('GjentakendeFakturaerView', () => {
  it('offers "Generer nå" only on a due active card', async () => {
    render(<GjentakendeFakturaerView />);
    await screen.findByText('Drift');
    expect(screen.getAllByRole('button', { name: /Generer nå/ })).toHaveLength(1);
    expect(screen.getByText('Pauset')).toBeTruthy();
    expect(screen.getAllByText('Kari Bygg AS · Månedlig · 2 fakturaer sendt')).toHaveLength(2);
    expect(screen.getByRole('button', { name: 'Aktiver malen' })).toBeTruthy();
  });

  it('generates once on a double click with the date shown, and shows a refusal in the error box', async () => {
    let avvis: (e: unknown) => void = () => {};
    kjerne.svar['gjentakendeFaktura.genererFakturaFraMal'] = () => new Promise((_, nei) => (avvis = nei));
    render(<GjentakendeFakturaerView />);
    const knapp = await screen.findByRole('button', { name: /Generer nå/ });
    fireEvent.click(knapp);
    fireEvent.click(knapp);
    expect(kjerne.kall('gjentakendeFaktura.genererFakturaFraMal')).toEqual([{ malId: 1, nesteDato: '2026-03-28' }]);
    avvis(
      new BroFeil({ feil: 'Malen "Drift" er deaktivert — aktiver den først', kode: FEILKODE.gjentakendeFakturaFeil }),
    );
    await waitFor(() => expect(screen.getByRole('alert').textContent).toContain('er deaktivert'));
    expect(kjerne.kall('gjentakendeFaktura.liste').length).toBe(2);
  });

  it('pauses through the repository and shows its failure', async () => {
    kjerne.svar['gjentakendeFakturaDb.oppdater'] = () =>
      Promise.reject(new BroFeil({ feil: 'database is locked', kode: null }));
    render(<GjentakendeFakturaerView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Pause malen' }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toContain('database is locked'));
    expect(kjerne.kall('gjentakendeFakturaDb.oppdater')).toEqual([{ id: 1, endringer: { aktiv: false } }]);
  });
});

describe('GjentakendeMalModal', () => {
  it.each(['0', '25'])("gives the first and every new line the company's rate %s", async (sats) => {
    kjerne.svar['gjentakendeFaktura.aapne'] = () => ({ kunder: [], iDag: '2026-03-10', standardMvaSats: sats });
    kjerne.svar['gjentakendeFaktura.beregn'] = () => '0';
    render(<GjentakendeMalModal onLukk={() => {}} onLagret={() => {}} />);
    await waitFor(() => expect(kjerne.kall('gjentakendeFaktura.aapne')).toHaveLength(1));
    fireEvent.click(await screen.findByRole('button', { name: /Ny linje/ }));
    await waitFor(() => {
      const satser = screen.getAllByRole<HTMLSelectElement>('combobox', { name: 'MVA' }).map((s) => s.value);
      expect(satser).toEqual([sats, sats]);
    });
  });

  it('keeps the dates typed before the opening answer came', async () => {
    let slipp = () => {};
    kjerne.svar['gjentakendeFaktura.aapne'] = () =>
      new Promise((ok) => (slipp = () => ok({ kunder: [], iDag: '2026-03-10', standardMvaSats: '25' })));
    kjerne.svar['gjentakendeFaktura.beregn'] = () => '0';
    render(<GjentakendeMalModal onLukk={() => {}} onLagret={() => {}} />);
    const dato = (etikett: string) => screen.getByLabelText<HTMLInputElement>(etikett);
    fireEvent.change(dato('Startdato'), { target: { value: '2026-04-01' } });
    fireEvent.change(dato('Neste forfall'), { target: { value: '2026-04-15' } });
    slipp();
    // The company's rate on the untouched line shows the answer is in.
    await waitFor(() => expect(screen.getByRole<HTMLSelectElement>('combobox', { name: 'MVA' }).value).toBe('25'));
    expect([dato('Startdato').value, dato('Neste forfall').value]).toEqual(['2026-04-01', '2026-04-15']);
  });
});
