import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import RapporterView from './RapporterView';
import { kjerne } from '../../testing/kjerne';
import { ingenJobb } from '../../testing/jobb';
import { BroFeil } from '../../data/bridge';
import { saftMelding } from './EksportKnapper';
import type { Jobbstand } from '../../data/fremdrift';
import { glemGitteUtfall, SPOR_MS } from '../../widgets/useJobb';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const blokk = (tittel: string, linjer: [number, string, string][], sum: string) => ({
  tittel,
  linjer: linjer.map(([nummer, navn, beloep]) => ({ kontoId: nummer, nummer, navn, beloep })),
  sum,
});

const saldo = (nummer: number, navn: string, ib: string, d: string, k: string, ub: string) => ({
  kontoId: nummer,
  nummer,
  navn,
  klasseNavn: 'Eiendeler',
  inngaaendeBalanse: ib,
  sumDebet: d,
  sumKredit: k,
  utgaaendeBalanse: ub,
});

const linje = (i: number) => ({
  bilagNr: `${i + 1}-2029`,
  dato: '2029-02-01',
  beskrivelse: `Bilag ${i + 1}`,
  spesifikasjon: '',
  debet: '0',
  kredit: '10',
  saldo: String(1000 - 10 * (i + 1)),
});

beforeEach(() => {
  kjerne.svar = {
    'saldoberegner.ibAvvik': () => [],
    'klokke.iDag': () => '2029-05-20',
    'bilagDb.aarsrom': () => ({ forste: 2020, siste: 2030, iAar: 2029 }),
    'rapporter.resultatregnskap': () => ({
      driftsblokker: [
        blokk('Driftsinntekter', [[3000, 'Salgsinntekt', '800']], '800'),
        blokk('Annen driftskostnad', [[7140, 'Reise', '900']], '900'),
      ],
      driftsresultat: '-100',
      finans: null,
      aarsresultat: '-100',
    }),
    'rapporter.saldobalanse': () => ({
      saldoer: [saldo(1920, 'Bank', '1000', '50', '0', '1050')],
      sum: { inngaaendeBalanse: '1000', sumDebet: '50', sumKredit: '0', utgaaendeBalanse: '1050' },
      debetLikKredit: false,
      differanse: '50',
    }),
    'kontoDb.aktive': () => [
      { id: 7, nummer: 1920, navn: 'Bank', klasse: 1, mvaKode: 0, inngaaendeSaldo: '1000', aktiv: true },
    ],
    'rapporter.hovedbok': (a) => {
      const fra = a.fra as number;
      return {
        saldo: saldo(1920, 'Bank', '1000', '0', '2500', '-1500'),
        antallLinjer: 250,
        fra,
        linjer: Array.from({ length: Math.min(a.antall as number, 250 - fra) }, (_, i) => linje(fra + i)),
      };
    },
  };
});
afterEach(() => {
  cleanup();
  kjerne.nullstill();
  vi.useRealTimers();
});

const { kall } = kjerne;

describe('RapporterView', () => {
  it('opens on the income statement of the core year, with blocks, sums and a red result', async () => {
    render(<RapporterView />);
    await screen.findByText('Resultatregnskap 2029');
    expect(screen.getByText('Sum driftsinntekter')).toBeTruthy();
    expect(screen.getByText('Sum annen driftskostnad')).toBeTruthy();
    expect(screen.getByText('Driftsresultat').closest('tr')!.className).toContain('rapport-roed');
    expect(screen.getByText('Årets resultat').parentElement!.className).toContain('rapport-boks-roed');
    expect(kall('rapporter.resultatregnskap')).toEqual([{ aar: 2029 }]);
  });

  it('never sends a typed year that is no number, and reloads the open tab for a number', async () => {
    render(<RapporterView />);
    await screen.findByText('Resultatregnskap 2029');
    const felt = screen.getByRole('spinbutton') as HTMLInputElement;
    fireEvent.change(felt, { target: { value: '' } });
    fireEvent.change(felt, { target: { value: '2024' } });
    await screen.findByText('Resultatregnskap 2024');
    expect(kall('rapporter.resultatregnskap')).toEqual([{ aar: 2029 }, { aar: 2024 }]);
  });

  it('shows a failed load in the tab', async () => {
    kjerne.svar['rapporter.resultatregnskap'] = () => {
      throw new BroFeil({ feil: 'database is locked', kode: null });
    };
    render(<RapporterView />);
    expect((await screen.findByRole('alert')).textContent).toBe('Feil: database is locked');
  });

  it('warns on the trial balance when debits and credits differ', async () => {
    render(<RapporterView />);
    fireEvent.click(await screen.findByRole('tab', { name: 'Saldobalanse' }));
    await screen.findByText('Sum (1 kontoer)');
    expect(screen.getByRole('alert').textContent).toMatch(
      /^⚠️ Sum debet \(.*50,00.*\) ≠ Sum kredit \(.*0,00.*\)\. Differanse: .*50,00/,
    );
  });

  describe('the ledger of a long account', () => {
    const ANTALL = 5000;
    beforeEach(() => {
      kjerne.svar['rapporter.hovedbok'] = (a) => {
        const fra = a.fra as number;
        return {
          saldo: saldo(1920, 'Bank', '1000', '0', '50000', '-49000'),
          antallLinjer: ANTALL,
          fra,
          linjer: Array.from({ length: Math.min(a.antall as number, ANTALL - fra) }, (_, i) => linje(fra + i)),
        };
      };
      kjerne.svar['rapporter.hovedbokDatoplass'] = () => 3210;
    });
    const boks = () => screen.getByTestId('hovedbok-rulle');
    const tegnet = () =>
      [...document.querySelectorAll('tr.hovedbok-rad[data-nr]')].map((r) => Number(r.getAttribute('data-nr')));
    // A box without layout scrolls where it is told.
    const rull = (topp: number) => {
      Object.defineProperty(boks(), 'scrollTop', { value: topp, writable: true, configurable: true });
      fireEvent.scroll(boks());
    };
    const sider = () => kall('rapporter.hovedbok').map((a) => a.fra);
    const aapne = async () => {
      render(<RapporterView />);
      fireEvent.click(await screen.findByRole('tab', { name: 'Hovedbok' }));
      fireEvent.change(await screen.findByRole('combobox', { name: 'Konto' }), { target: { value: '7' } });
      await screen.findByText('Bilag 1');
    };

    it('draws only the lines in view and asks each page once, the next one as the box scrolls on', async () => {
      await aapne();
      expect(tegnet()[0]).toBe(0);
      expect(tegnet().length).toBeLessThan(50);
      expect(screen.getByText('5 000 linjer')).toBeTruthy();
      rull(185 * 32);
      await screen.findByText('Bilag 201');
      expect(Math.min(...tegnet())).toBeGreaterThan(150);
      rull(190 * 32);
      rull(1000 * 32);
      await screen.findByText('Bilag 1001');
      await waitFor(() => expect(sider()).toEqual([0, 200, 800, 1000]));
      // Pages far behind were let go; back there they are asked again, and nothing else.
      rull(0);
      await screen.findByText('Bilag 1');
      expect(sider()).toEqual([0, 200, 800, 1000, 0]);
      expect(screen.getByText('Sum bevegelse')).toBeTruthy();
    });

    it('jumps to the first line of a date and to the last page', async () => {
      await aapne();
      fireEvent.change(screen.getByLabelText('Gå til dato'), { target: { value: '2029-06-01' } });
      fireEvent.click(screen.getByRole('button', { name: 'Gå' }));
      await screen.findByText('Bilag 3211');
      expect(tegnet()).toContain(3210);
      expect(kall('rapporter.hovedbokDatoplass')).toEqual([{ kontoId: 7, aar: 2029, dato: '2029-06-01' }]);
      fireEvent.click(screen.getByRole('button', { name: 'Siste side' }));
      await screen.findByText('Bilag 5000');
      expect(Math.max(...tegnet())).toBe(ANTALL - 1);
      expect(sider()).toEqual([0, 3200, 4800]);
    });
  });

  it('saves the workbook through the save dialog and names only the file', async () => {
    kjerne.svar['rapporter.excelFilnavn'] = () => 'Regnskap-2029-2029-05-20.xlsx';
    kjerne.svar['plugin:dialog|save'] = () => 'C:\\Users\\eier\\Regnskap-2029.xlsx';
    kjerne.svar['rapporter.eksporterExcel'] = (a) => a.sti;
    render(<RapporterView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Eksporter Excel' }));
    expect((await screen.findByRole('status')).textContent).toBe('✓ Lagret til Regnskap-2029.xlsx');
    expect(kall('plugin:dialog|save')).toEqual([
      { defaultPath: 'Regnskap-2029-2029-05-20.xlsx', filters: [{ name: 'Excel', extensions: ['xlsx'] }] },
    ]);
  });

  it('keeps the warning of vouchers left out of the SAF-T file, with each reason, until dismissed', async () => {
    kjerne.svar['saft.filnavn'] = () => 'saf-t-2029.xml';
    kjerne.svar['plugin:dialog|save'] = () => '/home/eier/saf-t-2029.xml';
    kjerne.svar['fremdrift.stand'] = () => ingenJobb;
    kjerne.svar['saft.genererSaft'] = (a) => ({
      sti: a.sti,
      antallBilag: 3,
      utelatteBilag: [{ nummer: '4-2029', grunn: 'ugyldig dato «ikke-dato»' }],
    });
    render(<RapporterView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Eksporter SAF-T...' }));
    const status = await screen.findByRole('status');
    expect(status.textContent).toContain('4-2029 (ugyldig dato «ikke-dato»)');
    fireEvent.click(screen.getByRole('button', { name: 'Skjul melding' }));
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('finds a running SAF-T export again after the owner went to another section, then its result', async () => {
    vi.useFakeTimers();
    glemGitteUtfall();
    let stand: Jobbstand = { ...ingenJobb };
    let slipp: (svar: unknown) => void = () => undefined;
    kjerne.svar['saft.filnavn'] = () => 'saf-t-2029.xml';
    kjerne.svar['plugin:dialog|save'] = () => '/home/eier/saf-t-2029.xml';
    kjerne.svar['fremdrift.stand'] = (a) => (a.jobb === 'saft' ? stand : ingenJobb);
    kjerne.svar['saft.genererSaft'] = () => {
      stand = { ...stand, nr: 1, kjorer: true, ferdig: 40, totalt: 100 };
      return new Promise((ja) => (slipp = ja));
    };
    const neste = () => act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
    const forste = render(<RapporterView />);
    await neste();
    fireEvent.click(screen.getByRole('button', { name: 'Eksporter SAF-T...' }));
    await neste();
    expect(screen.getByRole('progressbar').getAttribute('aria-valuenow')).toBe('40');
    forste.unmount();

    render(<RapporterView />);
    await neste();
    expect(screen.getByRole('progressbar').textContent).toBe('40 % — Eksporterer SAF-T… (40 av 100 bilag)');
    expect((screen.getByRole('button', { name: 'Eksporter Excel' }) as HTMLButtonElement).disabled).toBe(true);
    const svar = { sti: '/home/eier/saf-t-2029.xml', antallBilag: 100, utelatteBilag: [] };
    stand = { ...stand, kjorer: false, ferdig: 100, utfall: { ok: true, svar } };
    slipp(svar);
    await neste();
    expect(screen.getByRole('status').textContent).toBe('SAF-T eksportert til saf-t-2029.xml.');
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(kjerne.kall('saft.genererSaft')).toHaveLength(1);
  });

  it('writes nothing and says nothing when the save dialog is cancelled', async () => {
    kjerne.svar['rapporter.excelFilnavn'] = () => 'Regnskap.xlsx';
    kjerne.svar['plugin:dialog|save'] = () => null;
    render(<RapporterView />);
    fireEvent.click(await screen.findByRole('button', { name: 'Eksporter Excel' }));
    await waitFor(() => expect(kall('plugin:dialog|save')).toHaveLength(1));
    await waitFor(() =>
      expect((screen.getByRole('button', { name: 'Eksporter Excel' }) as HTMLButtonElement).disabled).toBe(false),
    );
    expect(kall('rapporter.eksporterExcel')).toEqual([]);
    expect(screen.queryByRole('status')).toBeNull();
  });
});

describe('saftMelding', () => {
  it('names the file, and each voucher left out with its reason, kept until dismissed', () => {
    expect(saftMelding('/home/eier/saf-t.xml', [])).toEqual({
      melding: 'SAF-T eksportert til saf-t.xml.',
      varighetMs: 5000,
    });
    expect(
      saftMelding('/home/eier/saf-t.xml', [
        { nummer: '3-2025', grunn: 'linje uten konto' },
        { nummer: '9-2025', grunn: 'ugyldig dato «ikke-dato»' },
      ]),
    ).toEqual({
      melding:
        'SAF-T eksportert til saf-t.xml. ⚠ 2 bilag ble utelatt fra filen (rett dem under Bokføring): 3-2025 (linje uten konto), 9-2025 (ugyldig dato «ikke-dato»)',
      varighetMs: null,
    });
  });
});
