import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Faktura, Fakturalinje } from '../../data/fakturaDb';
import type { Utkastlinje } from '../../data/fakturaRedigering';
import FakturaModal from './FakturaModal';
import { kjerne } from '../../testing/kjerne';
import { kunde } from '../../testing/poster';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const prosjekt = (id: number, navn: string, kundeId: number | null) => ({
  id,
  navn,
  kundeId,
  status: 'aktiv',
  startDato: null,
  sluttDato: null,
  estimertPrisKr: null,
  standardTimeprisKr: null,
  notat: '',
  opprettet: '2026-01-01T00:00:00.000Z',
});

// A stand-in for the core's sums: fixed figures, and validity as the core decides it.
function summer(args: Record<string, unknown>) {
  const linjer = args.linjer as Utkastlinje[];
  const gyldig =
    args.kundeId !== null &&
    linjer.some((l) => l.beskrivelse.trim() !== '' && l.prisPerEnhet !== null && Number(l.prisPerEnhet) > 0);
  const nullMva = !args.reverseCharge && linjer.some((l) => l.beskrivelse.trim() !== '' && l.mvaSats === '0');
  return {
    linjesummer: linjer.map(() => '1000'),
    sumEksMva: '1000',
    sumMva: args.reverseCharge ? '0' : '250',
    totalsum: args.reverseCharge ? '1000' : '1250',
    gyldig,
    nullMvaAdvarsel: nullMva ? NULL_MVA : null,
  };
}

const NULL_MVA = 'Linjen har 0 % MVA. Er salget fritatt eller utenfor avgiftsområdet?';

beforeEach(() => {
  kjerne.svar = {
    'fakturaRedigering.aapne': () => ({
      kunder: [
        kunde({ id: 5, navn: 'Byggmester Hansen AS', betalingsfristDager: 30 }),
        kunde({ id: 6, navn: 'Ola Nordmann', betalingsfristDager: 10 }),
      ],
      nesteFakturanummer: 1001,
      prosjekter: [prosjekt(2, 'Bad Storgata', 5), prosjekt(3, 'Tak', 6)],
      betalingsfristDager: 21,
      iDag: '2026-03-16',
      standardMvaSats: '25',
    }),
    'fakturaRedigering.beregn': summer,
    'fakturaRedigering.ufakturerteTimer': () => ({ ider: [], antallTekst: '', totalTekst: '', linjer: [] }),
    'fakturaRedigering.lagre': () => ({ fakturaId: 9, nummer: 1001, bilagsnummer: null }),
    // The core's rule stands in only for the date the test asks about.
    'regler.forfallsdato': (a) =>
      a.fakturadato === '2026-03-10' && a.betalingsfristDager === 30 ? '2026-04-09' : '2000-01-01',
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

const { kall } = kjerne;
const sisteBeregning = () => kall('fakturaRedigering.beregn').slice(-1)[0];
const felt = (etikett: string) =>
  screen.getByText(etikett).closest('label')!.querySelector('input, select, textarea') as HTMLInputElement;
const knapp = (navn: string) => screen.getByRole('button', { name: navn }) as HTMLButtonElement;
const linjefelt = (i: number, plassholder: string) =>
  within(screen.getAllByTestId('fakturalinje')[i]).getByPlaceholderText(plassholder) as HTMLInputElement;
const skriv = (el: Element, value: string) => fireEvent.change(el, { target: { value } });

function aapne(props: Partial<Parameters<typeof FakturaModal>[0]> = {}) {
  const onLagret = vi.fn();
  const onLukk = vi.fn();
  render(<FakturaModal onLagret={onLagret} onLukk={onLukk} {...props} />);
  return { onLagret, onLukk };
}

const lagretFaktura = (bilagsnummer: string | null): { faktura: Faktura; linjer: Fakturalinje[] } => ({
  faktura: {
    id: 4,
    nummer: 1004,
    kundeId: 6,
    fakturadato: '2026-03-01',
    forfallsdato: '2026-03-01',
    status: bilagsnummer ? 'sendt' : 'kladd',
    vaarReferanse: '',
    deresReferanse: 'PO-1',
    kid: '',
    notat: 'Takk',
    internNotat: '',
    sendtTidspunkt: null,
    epostSendtTidspunkt: null,
    bilagsnummer,
    opprettet: '2026-03-01T10:00:00.000Z',
    prosjektId: null,
    reverseCharge: false,
  },
  linjer: [
    {
      id: 1,
      fakturaId: 4,
      beskrivelse: 'Arbeid',
      antall: '2',
      enhet: 't',
      prisPerEnhet: '500',
      mvaSats: '25',
      rabattProsent: '10',
    },
  ],
});

describe('FakturaModal', () => {
  it('offers the next number, waits for a customer and a valid line, and saves with booking in one call', async () => {
    const { onLagret } = aapne();
    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('Ny faktura');
    expect(screen.getByText('Nr. ...')).toBeTruthy();
    await screen.findByText('Nr. 1001');
    await waitFor(() => expect(felt('Betalingsfrist (dager)').value).toBe('21'));
    expect(felt('Fakturadato').value).toBe('2026-03-16');
    expect(knapp('Lagre kladd').disabled).toBe(true);
    expect(knapp('Lagre og bokfør').disabled).toBe(true);

    skriv(felt('Fakturadato'), '2026-03-10');
    skriv(linjefelt(0, 'Beskrivelse'), 'Arbeid');
    skriv(linjefelt(0, '0,00'), '1000');
    skriv(linjefelt(0, '1'), '');
    await waitFor(() => expect(sisteBeregning()).toMatchObject({ kundeId: null }));
    expect(knapp('Lagre og bokfør').disabled).toBe(true);

    // The customer brings its payment days and its first active project.
    skriv(felt('Kunde *'), '5');
    expect(felt('Betalingsfrist (dager)').value).toBe('30');
    await waitFor(() => expect(screen.getByTestId('forfall').textContent).toBe('Forfall: 09.04.2026'));
    expect(kall('regler.forfallsdato')).toContainEqual({ fakturadato: '2026-03-10', betalingsfristDager: 30 });
    expect(felt('Prosjekt').value).toBe('2');
    await waitFor(() => expect(knapp('Lagre og bokfør').disabled).toBe(false));
    expect(screen.getByTestId('sum-mva').textContent).toContain('250,00');

    fireEvent.click(knapp('Lagre og bokfør'));
    await waitFor(() => expect(onLagret).toHaveBeenCalledOnce());
    expect(kall('fakturaRedigering.lagre')).toEqual([
      {
        fakturaId: null,
        kundeId: 5,
        fakturadato: '2026-03-10',
        betalingsfristDager: 30,
        prosjektId: 2,
        deresReferanse: '',
        notat: '',
        reverseCharge: false,
        linjer: [
          {
            beskrivelse: 'Arbeid',
            antall: null,
            enhet: 'stk',
            prisPerEnhet: '1000',
            mvaSats: '25',
            rabattProsent: null,
          },
        ],
        bokfor: true,
      },
    ]);
  });

  it('keeps an invoice date typed before the opening answer came', async () => {
    const svar = kjerne.svar['fakturaRedigering.aapne'];
    let slipp = () => {};
    kjerne.svar['fakturaRedigering.aapne'] = (args) => new Promise((ok) => (slipp = () => ok(svar(args))));
    aapne();
    skriv(felt('Fakturadato'), '2026-03-02');
    slipp();
    await screen.findByText('Nr. 1001');
    expect(felt('Fakturadato').value).toBe('2026-03-02');
  });

  it('keeps a project chosen by hand when a customer is chosen afterwards', async () => {
    aapne();
    await screen.findByText('Nr. 1001');
    skriv(felt('Prosjekt'), '3');
    skriv(felt('Kunde *'), '5');
    expect(felt('Prosjekt').value).toBe('3');
    skriv(felt('Prosjekt'), '');
    skriv(felt('Kunde *'), '6');
    expect(felt('Prosjekt').value).toBe('');
  });

  it('forces every VAT drop-down to "Ingen" under reverse charge and drops the VAT total, then brings the rates back', async () => {
    aapne({ redigerer: lagretFaktura(null) });
    await waitFor(() => expect(screen.getByTestId('sum-mva')).toBeTruthy());
    const mva = () => screen.getByRole('combobox', { name: 'MVA' }) as HTMLSelectElement;
    expect(mva().value).toBe('25');

    fireEvent.click(screen.getByRole('checkbox'));
    expect(mva().value).toBe('0');
    expect(mva().selectedOptions[0].textContent).toBe('Ingen');
    expect(mva().disabled).toBe(true);
    expect(mva().title).toBe('MVA tvinges til 0 % ved omvendt avgiftsplikt (bygg)');
    await waitFor(() => expect(screen.queryByTestId('sum-mva')).toBeNull());
    expect(sisteBeregning()).toMatchObject({ reverseCharge: true });
    expect(screen.queryByText('MVA', { selector: 'dt' })).toBeNull();

    fireEvent.click(screen.getByRole('checkbox'));
    expect(mva().value).toBe('25');
    expect(mva().disabled).toBe(false);
    await waitFor(() => expect(screen.getByTestId('sum-mva')).toBeTruthy());
  });

  it('edits a booked invoice only through "Lagre endringer (rebokføres)", with the warning and its payment days', async () => {
    kjerne.svar['fakturaRedigering.aapne'] = () => ({
      kunder: [kunde({ id: 6, navn: 'Ola Nordmann', betalingsfristDager: 10 })],
      nesteFakturanummer: 1010,
      prosjekter: [],
      betalingsfristDager: 14,
      iDag: '2026-03-16',
      standardMvaSats: '25',
    });
    let svarLagre: (v: unknown) => void = () => {};
    kjerne.svar['fakturaRedigering.lagre'] = () => new Promise((r) => (svarLagre = r));
    const { onLagret } = aapne({ redigerer: lagretFaktura('3-2026') });

    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('Rediger faktura 1004');
    expect(screen.getByText('Nr. 1004')).toBeTruthy();
    expect(
      screen.getByText(/^⚠️ Denne fakturaen er bokført\. Når du lagrer, reverseres det gamle bilaget/),
    ).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Lagre kladd' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Lagre og bokfør' })).toBeNull();
    expect(kall('fakturaRedigering.aapne')).toEqual([
      { redigert: { fakturadato: '2026-03-01', forfallsdato: '2026-03-01' } },
    ]);
    await waitFor(() => expect(knapp('Lagre endringer (rebokføres)').disabled).toBe(false));
    expect(felt('Betalingsfrist (dager)').value).toBe('14');
    expect(screen.queryByText('Prosjekt')).toBeNull();

    fireEvent.click(knapp('Lagre endringer (rebokføres)'));
    await screen.findByRole('button', { name: 'Lagrer...' });
    expect(knapp('Avbryt').disabled).toBe(true);
    expect(kall('fakturaRedigering.lagre')).toMatchObject([
      {
        fakturaId: 4,
        kundeId: 6,
        betalingsfristDager: 14,
        deresReferanse: 'PO-1',
        notat: 'Takk',
        linjer: [
          { beskrivelse: 'Arbeid', antall: '2', enhet: 't', prisPerEnhet: '500', mvaSats: '25', rabattProsent: '10' },
        ],
        bokfor: false,
      },
    ]);
    svarLagre({ fakturaId: 4, nummer: 1004, bilagsnummer: '5-2026' });
    await waitFor(() => expect(onLagret).toHaveBeenCalledOnce());
  });

  it('offers "Lagre kladd" and "Lagre og bokfør" for an edited draft, each line naming its stored line', async () => {
    aapne({ redigerer: lagretFaktura(null) });
    expect(screen.queryByText(/Denne fakturaen er bokført/)).toBeNull();
    await waitFor(() => expect(knapp('Lagre og bokfør').disabled).toBe(false));
    fireEvent.click(knapp('Lagre kladd'));
    // The stored line's hours stay billed through the save only when the core knows the line.
    await waitFor(() =>
      expect(kall('fakturaRedigering.lagre')).toMatchObject([
        { fakturaId: 4, bokfor: false, linjer: [{ beskrivelse: 'Arbeid', linjeId: 1 }] },
      ]),
    );
  });

  it("imports the project's hours once, and each line keeps its entries through edits until it is saved", async () => {
    kjerne.svar['fakturaRedigering.ufakturerteTimer'] = () => ({
      ider: [11, 12, 13],
      antallTekst: '3 ufakturerte timeføringer på dette prosjektet',
      totalTekst: 'Totalt 6,5 t — verdi 3 250 kr',
      linjer: [
        {
          beskrivelse: 'Timer 02.03.2026 — Riving',
          antall: '4',
          enhet: 't',
          prisPerEnhet: '500',
          mvaSats: '25',
          rabattProsent: '0',
          timeIder: [11, 12],
        },
        {
          beskrivelse: 'Timer 03.03.2026',
          antall: '2.5',
          enhet: 't',
          prisPerEnhet: '500',
          mvaSats: '25',
          rabattProsent: '0',
          timeIder: [13],
        },
      ],
    });
    aapne();
    await screen.findByText('Nr. 1001');
    skriv(felt('Kunde *'), '5');
    const boks = await screen.findByTestId('timeboks');
    expect(kall('fakturaRedigering.ufakturerteTimer')).toEqual([{ prosjektId: 2 }]);
    expect(within(boks).getByText('3 ufakturerte timeføringer på dette prosjektet')).toBeTruthy();
    expect(within(boks).getByText('Totalt 6,5 t — verdi 3 250 kr')).toBeTruthy();

    fireEvent.click(knapp('Importer timer'));
    expect(screen.queryByTestId('timeboks')).toBeNull();
    expect(screen.getByText('✓ 3 timer importert — markeres som fakturert når du lagrer.')).toBeTruthy();
    // The untouched empty line gives way to the hour lines, at the company's rate and in hours.
    expect(screen.getAllByTestId('fakturalinje')).toHaveLength(2);
    expect(linjefelt(0, 'Beskrivelse').value).toBe('Timer 02.03.2026 — Riving');
    expect(linjefelt(1, '1').value).toBe('2,5');
    expect(linjefelt(0, 'stk').value).toBe('t');
    expect((within(screen.getAllByTestId('fakturalinje')[0]).getByRole('combobox') as HTMLSelectElement).value).toBe(
      '25',
    );

    // A renamed, repriced line still carries its entries; a removed one takes its entries along.
    skriv(linjefelt(0, 'Beskrivelse'), 'Riving av bad');
    skriv(linjefelt(0, '0,00'), '550');
    fireEvent.click(screen.getAllByRole('button', { name: 'Fjern linje' })[1]);
    await waitFor(() => expect(knapp('Lagre kladd').disabled).toBe(false));
    fireEvent.click(knapp('Lagre kladd'));
    await waitFor(() => expect(kall('fakturaRedigering.lagre')).toHaveLength(1));
    expect(kall('fakturaRedigering.lagre')[0]).toMatchObject({
      linjer: [{ beskrivelse: 'Riving av bad', prisPerEnhet: '550', timeIder: [11, 12] }],
      prosjektId: 2,
      bokfor: false,
    });
    expect(kall('fakturaRedigering.lagre')[0]).not.toHaveProperty('importerteTimer');
  });

  it('edits the unit and the discount of a line and sends them with the save', async () => {
    aapne();
    await screen.findByText('Nr. 1001');
    skriv(felt('Kunde *'), '6');
    skriv(linjefelt(0, 'Beskrivelse'), 'Montering');
    skriv(linjefelt(0, '1'), '20');
    skriv(linjefelt(0, 'stk'), 'timer');
    skriv(linjefelt(0, '0,00'), '650');
    skriv(linjefelt(0, '0'), '10');
    await waitFor(() => expect(knapp('Lagre kladd').disabled).toBe(false));
    fireEvent.click(knapp('Lagre kladd'));
    await waitFor(() => expect(kall('fakturaRedigering.lagre')).toHaveLength(1));
    expect(kall('fakturaRedigering.lagre')[0]).toMatchObject({
      linjer: [{ antall: '20', enhet: 'timer', prisPerEnhet: '650', rabattProsent: '10', mvaSats: '25' }],
    });
  });

  it('asks before booking a 0 % line of a VAT-registered company and books only on yes', async () => {
    const svar = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    const { onLagret } = aapne();
    await screen.findByText('Nr. 1001');
    skriv(felt('Kunde *'), '6');
    skriv(linjefelt(0, 'Beskrivelse'), 'Leie av stillas');
    skriv(linjefelt(0, '0,00'), '1000');
    skriv(within(screen.getAllByTestId('fakturalinje')[0]).getByRole('combobox'), '0');
    await waitFor(() => expect(knapp('Lagre og bokfør').disabled).toBe(false));

    fireEvent.click(knapp('Lagre og bokfør'));
    await waitFor(() => expect(svar).toHaveBeenCalledWith(NULL_MVA));
    await waitFor(() => expect(knapp('Lagre og bokfør').disabled).toBe(false));
    expect(kall('fakturaRedigering.lagre')).toHaveLength(0);

    fireEvent.click(knapp('Lagre og bokfør'));
    await waitFor(() => expect(onLagret).toHaveBeenCalledOnce());
    expect(svar).toHaveBeenCalledTimes(2);
    expect(kall('fakturaRedigering.lagre')).toMatchObject([{ bokfor: true, linjer: [{ mvaSats: '0' }] }]);
    svar.mockRestore();
  });

  it('shows a refused save in the error box and keeps everything typed', async () => {
    kjerne.svar['fakturaRedigering.lagre'] = () => {
      throw new Error('Mangler konto 1500 (Kundefordring). Aktiver den i Kontoplan.');
    };
    const { onLagret } = aapne({ redigerer: lagretFaktura(null) });
    await waitFor(() => expect(knapp('Lagre og bokfør').disabled).toBe(false));
    fireEvent.click(knapp('Lagre og bokfør'));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Mangler konto 1500 (Kundefordring). Aktiver den i Kontoplan.',
    );
    expect(onLagret).not.toHaveBeenCalled();
    expect(knapp('Lagre og bokfør').disabled).toBe(false);
    expect(linjefelt(0, 'Beskrivelse').value).toBe('Arbeid');
  });

  it('keeps the delete button off while one line is left', async () => {
    aapne();
    await screen.findByText('Nr. 1001');
    const fjern = () => screen.getAllByRole('button', { name: 'Fjern linje' }) as HTMLButtonElement[];
    expect(fjern()[0].disabled).toBe(true);
    fireEvent.click(knapp('Legg til linje'));
    expect(fjern().map((b) => b.disabled)).toEqual([false, false]);
    fireEvent.click(fjern()[1]);
    expect(fjern()).toHaveLength(1);
  });
});
