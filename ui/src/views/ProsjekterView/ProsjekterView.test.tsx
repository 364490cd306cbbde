import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Prosjekt } from '../../data/prosjektDb';
import type { Timeoversikt } from '../../data/prosjekter';
import { kjerne } from '../../testing/kjerne';
import { ProsjektDetalj } from './ProsjektDetalj';
import ProsjektModal from './ProsjektModal';
import { TimeregistreringPanel } from './TimeregistreringPanel';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const PROSJEKT: Prosjekt = {
  id: 7,
  navn: 'Bad Storgata',
  kundeId: null,
  status: 'aktiv',
  startDato: '2026-03-01',
  sluttDato: null,
  estimertPrisKr: null,
  standardTimeprisKr: '950',
  notat: '',
  opprettet: '2026-03-01T00:00:00.000Z',
};

const time = (id: number, fakturert: boolean) => ({
  time: {
    id,
    prosjektId: 7,
    dato: '2026-03-02',
    timer: '2',
    beskrivelse: fakturert ? 'Fakturert arbeid' : 'Åpent arbeid',
    timeprisKr: '950',
    fakturafri: false,
    fakturert,
    fakturaLinjeId: null,
    opprettet: '2026-03-02T00:00:00.000Z',
  },
  timerTekst: '16.5',
  prisKr: '950',
  statusTekst: fakturert ? 'Fakturert' : 'Ufakturert',
  kanEndres: !fakturert,
});

const OVERSIKT: Timeoversikt = {
  totalt: '4.0',
  fakturert: '2.0',
  ufakturert: '2.0',
  fakturafri: '0.0',
  ufakturertVerdiKr: '1900',
  rader: [time(2, false), time(1, true)],
};

const STATUSER = [
  { verdi: 'aktiv' as const, tekst: 'Aktiv', antall: 1 },
  { verdi: 'ferdig' as const, tekst: 'Ferdig', antall: 0 },
];

afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

describe('TimeregistreringPanel', () => {
  it('offers no edit or delete for a billed entry and shows a refused deletion in its error line', async () => {
    kjerne.svar = {
      'prosjekter.timer': () => OVERSIKT,
      'timeregistreringDb.slett': () => {
        throw new Error('Fakturerte timer kan ikke slettes. Krediter fakturaen først.');
      },
    };
    render(<TimeregistreringPanel prosjekt={PROSJEKT} />);
    const rader = await screen.findAllByTestId('time-rad');
    expect(within(rader[1]).queryAllByRole('button')).toHaveLength(0);
    expect(
      within(rader[0])
        .getAllByRole('button')
        .map((b) => b.title),
    ).toEqual(['Rediger', 'Slett']);
    // Hours in nb-NO form: a decimal comma.
    expect(screen.getByTestId('timer-Ufakturert').textContent).toMatch(/^Ufakturert2,0 t1\s900\skr$/);
    expect(screen.getByTestId('timer-Totalt').textContent).toBe('Totalt4,0 t');
    expect(within(rader[0]).getAllByRole('cell')[1].textContent).toBe('16,5');

    fireEvent.click(within(rader[0]).getByTitle('Slett'));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Fakturerte timer kan ikke slettes. Krediter fakturaen først.',
    );
    expect(kjerne.kall('prosjekter.timer')).toHaveLength(2);
  });
});

describe('ProsjektDetalj', () => {
  it('shows the margin ratio in nb-NO form', async () => {
    kjerne.svar = {
      'prosjekter.rapport': () => ({
        antallFakturaer: 1,
        antallBilag: 0,
        omsetningKr: '10075',
        kostnaderKr: '0',
        dekningsbidragKr: '10075',
        dekningsbidragFarge: 'groenn',
        dekningsgradTekst: '100.0',
        dekningsgradFarge: 'groenn',
        estimat: null,
        ingenTagger: false,
      }),
      'prosjekter.timer': () => ({ ...OVERSIKT, rader: [] }),
    };
    const rad = { prosjekt: PROSJEKT, kundeTekst: '(internt)', statusTekst: 'Aktiv', estimatKr: null };
    render(<ProsjektDetalj rad={rad} onTilbake={() => {}} onRediger={() => {}} />);
    expect((await screen.findByTestId('kort-Dekningsgrad')).textContent).toContain('100,0 %');
  });
});

describe('ProsjektModal', () => {
  const rad = { prosjekt: PROSJEKT, kundeTekst: '(internt)', statusTekst: 'Aktiv', estimatKr: null };

  it('shows a failed save and stays open with what was typed', async () => {
    kjerne.svar = {
      'kundeDb.alle': () => [],
      'klokke.iDag': () => '2026-03-10',
      'prosjekter.lagre': () => {
        throw new Error('disk I/O error');
      },
    };
    const onLagret = vi.fn();
    render(<ProsjektModal rad={rad} statuser={STATUSER} onLukk={vi.fn()} onLagret={onLagret} onSlettet={vi.fn()} />);
    fireEvent.click(screen.getByRole('button', { name: 'Lagre' }));
    expect((await screen.findByRole('alert')).textContent).toBe('disk I/O error');
    expect(onLagret).not.toHaveBeenCalled();
    expect(kjerne.kall('prosjekter.lagre')[0]).toMatchObject({
      id: 7,
      navn: 'Bad Storgata',
      standardTimeprisKr: '950',
    });
  });

  it('says how many hour entries go with the project before it deletes them', async () => {
    kjerne.svar = {
      'kundeDb.alle': () => [],
      'klokke.iDag': () => '2026-03-10',
      'prosjekter.antallTimer': () => 3,
      'prosjektDb.slett': () => null,
    };
    const onSlettet = vi.fn();
    render(<ProsjektModal rad={rad} statuser={STATUSER} onLukk={vi.fn()} onLagret={vi.fn()} onSlettet={onSlettet} />);
    fireEvent.click(screen.getByRole('button', { name: 'Slett prosjekt' }));
    await screen.findByText(
      'Bilag og fakturaer som er tagget med dette prosjektet beholdes, men mister prosjekt-tilknytningen. ' +
        '3 timeregistreringer på prosjektet slettes sammen med det.',
    );
    expect(kjerne.kall('prosjektDb.slett')).toHaveLength(0);
    fireEvent.click(screen.getByRole('button', { name: 'Ja, slett prosjektet' }));
    await vi.waitFor(() => expect(onSlettet).toHaveBeenCalled());
    expect(kjerne.kall('prosjektDb.slett')).toEqual([{ id: 7 }]);
  });
});
