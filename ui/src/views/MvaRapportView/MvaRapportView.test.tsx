import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import MvaRapportView from './MvaRapportView';
import { kjerne } from '../../testing/kjerne';
import { BroFeil } from '../../data/bridge';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const NAVN = [
  '1. termin (jan-feb)',
  '2. termin (mar-apr)',
  '3. termin (mai-jun)',
  '4. termin (jul-aug)',
  '5. termin (sep-okt)',
  '6. termin (nov-des)',
];
const terminer = (aar: number) =>
  NAVN.map((navn, i) => ({
    termin: i + 1,
    navn,
    fra: `${aar}-${String(2 * i + 1).padStart(2, '0')}-01`,
    til: `${aar}-${String(2 * i + 2).padStart(2, '0')}-28`,
    frist: i === 0 ? '10. april' : '10. juni',
  }));

const tomRapport = (aar: number, termin: number) => ({
  termin: terminer(aar)[termin - 1],
  utgaende: [],
  inngaende: [],
  sumUtgaende: '0',
  sumInngaende: '0',
  aaBetale: '0',
  tilGode: false,
  differanse: '0',
  avgiftspliktigOmsetning: '0',
  omsetningUtenfor: '0',
  totalOmsetning: '0',
  avstemming: {
    linjer: [],
    fastsattMerverdiavgift: '0',
    ukjenteMvaKoder: [],
    mvaKontoer: '0',
    differanse: '0',
    bilag: [],
  },
});

// The core's refusal of a year that is not four digits.
const aarFeil = (aar: number) => `Ugyldig år: ${aar}. Oppgi et firesifret årstall.`;
function sjekketAar(a: Record<string, unknown>): number {
  const aar = a.aar as number;
  if (aar < 1000 || aar > 9999) throw new BroFeil({ feil: aarFeil(aar), kode: FEILKODE.ugyldigAar });
  return aar;
}

// The core's year, deliberately not the machine's: the view must start from the core's clock.
const AAR = 2029;

beforeEach(() => {
  kjerne.svar = {
    'bilagDb.aarsrom': () => ({ forste: 2020, siste: AAR + 1, iAar: AAR }),
    'mva.terminer': (a) => terminer(sjekketAar(a)),
    'mva.rapport': (a) => tomRapport(sjekketAar(a), a.termin as number),
  };
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  kjerne.nullstill();
});

const { kall } = kjerne;

describe('MvaRapportView', () => {
  it('shows only "Laster..." until the term is loaded, then the zero report as "Å betale"', async () => {
    render(<MvaRapportView />);
    expect(document.body.textContent).toBe('Laster...');
    await screen.findByText('Detaljert');
    expect(screen.getByText('Ingen utgående MVA i perioden')).toBeTruthy();
    expect(screen.getByText('Ingen inngående MVA i perioden')).toBeTruthy();
    expect(screen.getByText('Å betale')).toBeTruthy();
    expect(screen.getByText('Skylder Skatteetaten')).toBeTruthy();
    expect(screen.getByText('Å BETALE')).toBeTruthy();
    expect(kall('mva.rapport')).toEqual([{ aar: AAR, termin: 1 }]);
    expect(document.querySelector('.mva-periode')!.textContent).toBe(
      `Periode: 01.01.${AAR} – 28.02.${AAR} · Frist: 10. april`,
    );
    expect((screen.getByRole('spinbutton') as HTMLInputElement).value).toBe(String(AAR));
  });

  it('shows every row and "Til gode" without sign for a refund', async () => {
    kjerne.svar['mva.rapport'] = () => ({
      ...tomRapport(2026, 1),
      utgaende: [{ kontoNr: 2700, kontoNavn: 'Utgående MVA, høy sats', sum: '250' }],
      inngaende: [{ kontoNr: 2710, kontoNavn: 'Inngående MVA, høy sats', sum: '1000.5' }],
      sumUtgaende: '250',
      sumInngaende: '1000.5',
      aaBetale: '-750.5',
      tilGode: true,
      differanse: '750.5',
      avgiftspliktigOmsetning: '1000',
      omsetningUtenfor: '200',
      totalOmsetning: '1200',
    });
    render(<MvaRapportView />);
    await screen.findByText('Detaljert');
    expect(screen.getByText('Til gode')).toBeTruthy();
    expect(screen.getByText('Får tilbake')).toBeTruthy();
    expect(screen.getByText('TIL GODE')).toBeTruthy();
    expect(screen.queryByText('Å betale')).toBeNull();
    expect(screen.getByText('2710').parentElement!.textContent).toBe('2710 Inngående MVA, høy sats');
    const kr = (v: string) =>
      screen.getAllByText((_, el) => el?.textContent?.replace(/\s/g, ' ') === v && el.children.length === 0);
    expect(kr('750,50 kr')).toHaveLength(2);
    expect(kr('1 200,00 kr')).toHaveLength(1);
    expect(screen.getByText('Avgiftspliktig omsetning (klasse 3000-3199)')).toBeTruthy();
  });

  it('shows what the file will file and, where the VAT accounts differ, by how much and which vouchers', async () => {
    const avvik = {
      linjer: [
        { mvaKode: '1', mvaKodeRegnskapsystem: 'Inngående 25%', merverdiavgift: '-563' },
        { mvaKode: '3', mvaKodeRegnskapsystem: 'Utgående 25%', grunnlag: '1000', sats: '25', merverdiavgift: '250' },
      ],
      fastsattMerverdiavgift: '-313',
      ukjenteMvaKoder: [],
      mvaKontoer: '-250',
      differanse: '62.5',
      bilag: [
        {
          id: 7,
          nummer: '3-2026',
          dato: '2026-01-12',
          beskrivelse: 'Kvittering Maxbo',
          kodet: '-312.5',
          postert: '0',
          differanse: '312.5',
          annetRegnskapsaar: false,
        },
        {
          id: 9,
          nummer: '14-2025',
          dato: '2026-01-20',
          beskrivelse: 'Sent bilag',
          kodet: '0',
          postert: '-250',
          differanse: '-250',
          annetRegnskapsaar: true,
        },
      ],
    };
    kjerne.svar['mva.rapport'] = () => ({ ...tomRapport(AAR, 1), avstemming: avvik });
    render(<MvaRapportView />);
    const kort = await screen.findByTestId('mva-avstemming');
    expect(kort.querySelector('[data-testid="fastsatt-mva"]')!.textContent).toBe('−313,00\u00a0kr');
    expect(kort.textContent!.replace(/\u00a0/g, ' ')).toContain('3 Utgående 25%grunnlag 1 000,00 kr250,00 kr');
    const melding = screen.getByTestId('mva-avvik').textContent!.replace(/\u00a0/g, ' ');
    expect(melding).toContain('MVA-kontoene viser −250,00 kr å betale, MVA-meldingen −313,00 kr: avvik 62,50 kr.');
    expect(melding).toContain('3-2026 12.01.2026 Kvittering Maxbo312,50 kr');
    expect(melding).toContain('14-2025 20.01.2026 Sent bilag (ført i et annet regnskapsår)−250,00 kr');

    cleanup();
    kjerne.svar['mva.rapport'] = () => ({ ...tomRapport(AAR, 1), avstemming: { feil: 'Kan ikke lage MVA-meldingen' } });
    render(<MvaRapportView />);
    expect((await screen.findByText(/Kan ikke sammenligne/)).textContent).toBe(
      'Kan ikke sammenligne med MVA-meldingen: Kan ikke lage MVA-meldingen',
    );
  });

  it('reloads for a new term and a whole year, and asks nothing while the year is partial or outside the books', async () => {
    render(<MvaRapportView />);
    await screen.findByText('Detaljert');
    fireEvent.change(screen.getByRole('combobox'), { target: { value: '3' } });
    await waitFor(() => expect(kall('mva.rapport')).toHaveLength(2));
    for (const [tekst, hint] of [
      ['202', false],
      ['', false],
      ['20245', true],
      ['2019', true],
      [String(AAR + 2), true],
    ] as const) {
      fireEvent.change(screen.getByRole('spinbutton'), { target: { value: tekst } });
      expect((screen.getByRole('spinbutton') as HTMLInputElement).value).toBe(tekst);
      expect(screen.queryByText(`Oppgi et år fra 2020 til ${AAR + 1}.`) !== null).toBe(hint);
      expect(screen.getByText('Detaljert')).toBeTruthy();
    }
    expect(kall('mva.terminer').map((a) => a.aar)).toEqual([AAR, AAR]);
    fireEvent.change(screen.getByRole('spinbutton'), { target: { value: '2024' } });
    await waitFor(() => expect(kall('mva.rapport').slice(-1)).toEqual([{ aar: 2024, termin: 4 }]));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.queryByText(/Oppgi et år/)).toBeNull();
  });

  it("shows why the books' years could not be read instead of loading forever", async () => {
    kjerne.svar['bilagDb.aarsrom'] = () => Promise.reject(new BroFeil({ feil: 'database is locked', kode: null }));
    render(<MvaRapportView />);
    expect((await screen.findByRole('alert')).textContent).toBe('Kunne ikke laste MVA-tallene: database is locked');
    expect(kall('mva.rapport')).toEqual([]);
  });

  it('shows the error in place of the figures when loading fails', async () => {
    kjerne.svar['mva.rapport'] = () => {
      throw new Error('database is locked');
    };
    render(<MvaRapportView />);
    expect(await screen.findByRole('alert')).toHaveProperty(
      'textContent',
      'Kunne ikke laste MVA-tallene: database is locked',
    );
    expect(screen.queryByText('Detaljert')).toBeNull();
    expect(screen.getAllByRole('option')).toHaveLength(6);
  });
});

describe('export', () => {
  const eksport = {
    terminNavn: NAVN[0],
    filnavn: 'mva-melding-123456789-2026-T1.xml',
    antallBilag: 3,
    antallLinjer: 5,
    ukjenteMvaKoder: [] as number[],
  };

  async function klikkEksport() {
    render(<MvaRapportView />);
    await screen.findByText('Detaljert');
    fireEvent.click(screen.getByRole('button', { name: /Eksporter XML for Altinn/ }));
  }

  it('offers the file name in the save dialog, writes through the core and reports the counts', async () => {
    kjerne.svar['mva.meldingsdata'] = () => ({ ...eksport, melding: {} });
    kjerne.svar['plugin:dialog|save'] = () => '/home/eier/mva.xml';
    kjerne.svar['mva.lagreXml'] = (a) => ({ ...eksport, ukjenteMvaKoder: [2, 44], sti: a.sti });
    await klikkEksport();
    const status = await screen.findByRole('status');
    expect(status.textContent).toBe(
      '✓ MVA-melding eksportert (3 bilag, 5 MVA-linjer). ⚠ Merk: linje(r) med ukjent MVA-kode (2, 44) ble utelatt — kontroller bokføringen. Last opp filen i Altinn.',
    );
    expect(status.className).toContain('mva-melding--ok');
    expect(kall('plugin:dialog|save')).toEqual([
      { defaultPath: eksport.filnavn, filters: [{ name: 'XML', extensions: ['xml'] }] },
    ]);
    expect(kall('mva.lagreXml')).toEqual([{ aar: AAR, termin: 1, sti: '/home/eier/mva.xml' }]);
  });

  it('exports the year whose figures are shown while a longer one is refused by the field', async () => {
    kjerne.svar['mva.meldingsdata'] = (a) => ({ ...eksport, aar: sjekketAar(a), melding: {} });
    kjerne.svar['plugin:dialog|save'] = () => null;
    render(<MvaRapportView />);
    await screen.findByText('Detaljert');
    fireEvent.change(screen.getByRole('spinbutton'), { target: { value: '20266' } });
    fireEvent.click(screen.getByRole('button', { name: /Eksporter XML for Altinn/ }));
    await waitFor(() => expect(kall('plugin:dialog|save')).toHaveLength(1));
    expect(kall('mva.meldingsdata')).toEqual([{ aar: AAR, termin: 1 }]);
    expect(kall('mva.lagreXml')).toEqual([]);
  });

  it('clears the success message after 10 seconds', async () => {
    kjerne.svar['mva.meldingsdata'] = () => ({ ...eksport, melding: {} });
    kjerne.svar['plugin:dialog|save'] = () => '/tmp/x.xml';
    kjerne.svar['mva.lagreXml'] = () => ({ ...eksport, sti: '/tmp/x.xml' });
    vi.useFakeTimers({ shouldAdvanceTime: true });
    await klikkEksport();
    await screen.findByRole('status');
    act(() => vi.advanceTimersByTime(9_900));
    expect(screen.queryByRole('status')).not.toBeNull();
    act(() => vi.advanceTimersByTime(200));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('stops without a message or a write when the dialog is cancelled', async () => {
    kjerne.svar['mva.meldingsdata'] = () => ({ ...eksport, melding: {} });
    kjerne.svar['plugin:dialog|save'] = () => null;
    await klikkEksport();
    await waitFor(() =>
      expect(screen.getByRole('button', { name: /Eksporter XML for Altinn/ })).toHaveProperty('disabled', false),
    );
    expect(screen.queryByRole('status')).toBeNull();
    expect(kall('mva.lagreXml')).toEqual([]);
  });

  it('shows the refusal in red and opens no dialog', async () => {
    kjerne.svar['mva.meldingsdata'] = () => {
      throw new Error('Organisasjonsnummer mangler eller er ugyldig.');
    };
    await klikkEksport();
    const status = await screen.findByRole('status');
    expect(status.textContent).toBe('Feil: Organisasjonsnummer mangler eller er ugyldig.');
    expect(status.className).toContain('mva-melding--feil');
    expect(kall('plugin:dialog|save')).toEqual([]);
  });
});

describe('guide', () => {
  it('names the buttons between straight quotes', async () => {
    render(<MvaRapportView />);
    await screen.findByText('Detaljert');
    const steg = [...document.querySelectorAll('.mva-steg li')].map((li) => li.textContent);
    expect(steg).toEqual([
      '1. Klikk "Eksporter XML for Altinn" over → lagre fila lokalt',
      '2. Klikk "Åpne Altinn" → logg inn med BankID',
      '3. Velg "Last opp fra fil" → velg XML-fila → bekreft og signer',
    ]);
    expect(screen.getByRole('link', { name: 'Åpne Altinn →' }).getAttribute('href')).toBe(
      'https://www.altinn.no/skjemaoversikt/skatteetaten/skattemelding-for-merverdiavgift/',
    );
  });
});
