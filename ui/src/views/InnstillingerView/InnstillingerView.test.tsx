import { act, cleanup, configure, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import { kjerne } from '../../testing/kjerne';
import { ingenJobb } from '../../testing/jobb';
import InnstillingerView from './InnstillingerView';
import { vekslet } from './seksjonskatalog';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const FIRMA = {
  id: 1,
  navn: 'Fjordlys AS',
  organisasjonsnummer: '',
  adresse: '',
  postnummer: '',
  poststed: '',
  epost: '',
  telefon: '',
  bankkonto: '',
  mvaRegistrert: false,
  regnskapsaarStart: '2026-01-01',
  googleMapsApiKey: '',
};
const KONFIG = {
  id: 1,
  logoData: null,
  primaerfargeHex: '#0066cc',
  sekundaerfargeHex: '#333333',
  fakturaHeaderTekst: '',
  fakturaFooterTekst: '',
  betalingsbetingelser: '',
  standardEpostTekst: '',
  fakturanummerStart: 1001,
  standardBetalingsfristDager: 14,
  visRapporter: true,
  visBokforing: true,
  krevGodkjenningFakturaer: false,
  adminPinHash: '',
  sisteEndret: '',
  synligeSeksjoner: ['dashboard', 'bokforing'],
  onboardingFullfort: true,
  bransje: 'annet',
};
const BRANSJER = [
  { noekkel: 'annet', navn: 'Annet', beskrivelse: 'Generell', emoji: '💼', synligeSeksjoner: ['dashboard'] },
  { noekkel: 'taxi', navn: 'Taxi', beskrivelse: 'Kjøring', emoji: '🚕', synligeSeksjoner: ['dashboard', 'kjorebok'] },
];
const PRESETS = [
  { noekkel: 'frilanser', navn: 'Frilanser', beskrivelse: '', seksjoner: ['dashboard', 'fakturering', 'kunder'] },
  { noekkel: 'standard', navn: 'Standard', beskrivelse: '', seksjoner: ['dashboard'] },
  { noekkel: 'komplett', navn: 'Komplett', beskrivelse: '', seksjoner: ['dashboard', 'bokforing'] },
];

// The tabs load the rule tables and the assistant panel besides the rows: on a busy machine that
// takes longer than the library's one second.
configure({ asyncUtilTimeout: 5000 });

let onLagret: ReturnType<typeof vi.fn>;

function vis(fane = 'profil') {
  const props = { onLagret, onFaneEndret: vi.fn() };
  const r = render(<InnstillingerView {...props} aktivFane={fane} />);
  return { ...r, bytt: (ny: string) => r.rerender(<InnstillingerView {...props} aktivFane={ny} />) };
}
const felt = (etikett: string) => screen.getByLabelText(etikett) as HTMLInputElement;

beforeEach(() => {
  kjerne.nullstill();
  kjerne.svar = {
    'firmaDb.hent': () => ({ ...FIRMA }),
    'konfigurasjonDb.hent': () => ({ ...KONFIG }),
    'klokke.iDag': () => '2026-12-16',
    'regler.tabeller': () => ({ bransjer: BRANSJER, presets: PRESETS }),
    'lokalLagring.hent': () => 'system',
  };
  onLagret = vi.fn();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('InnstillingerView', () => {
  it('a failed load shows the error with a retry, which loads the form', async () => {
    kjerne.svar['firmaDb.hent'] = () => Promise.reject(new BroFeil({ feil: 'database is locked', kode: null }));
    vis();
    expect((await screen.findByRole('alert')).textContent).toContain('Feil: database is locked');
    kjerne.svar['firmaDb.hent'] = () => ({ ...FIRMA });
    fireEvent.click(screen.getByRole('button', { name: 'Prøv igjen' }));
    expect(((await screen.findByLabelText('Firmanavn')) as HTMLInputElement).value).toBe('Fjordlys AS');
  });

  it('saves from either tab only the fields the owner changed, then shows "Lagret" for 2 seconds', async () => {
    kjerne.svar['innstillinger.lagre'] = (a) => ({
      firma: { ...FIRMA, ...(a.firma as object) },
      konfigurasjon: { ...KONFIG, ...(a.konfigurasjon as object) },
    });
    const { bytt } = vis();
    fireEvent.change(await screen.findByLabelText('Firmanavn'), { target: { value: 'Bygg & Rør AS' } });
    fireEvent.change(felt('Regnskapsårets start'), { target: { value: '' } });
    bytt('faktura');
    fireEvent.change(await screen.findByLabelText('Tekst over linjene'), { target: { value: 'Takk!' } });
    fireEvent.change(felt('Fakturanummer starter på'), { target: { value: '' } });
    vi.useFakeTimers();
    fireEvent.click(screen.getByRole('button', { name: 'Lagre endringer' }));
    await act(() => vi.advanceTimersByTimeAsync(0));

    expect(kjerne.kall('innstillinger.lagre')).toEqual([
      { firma: { navn: 'Bygg & Rør AS' }, konfigurasjon: { fakturaHeaderTekst: 'Takk!' } },
    ]);
    expect(screen.getByRole('status').textContent).toBe('Lagret');
    expect(onLagret).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(screen.queryByRole('status')).toBeNull();

    // Saved fields are the new originals: a second save sends nothing of them.
    fireEvent.change(felt('Fakturanummer starter på'), { target: { value: '2001' } });
    fireEvent.click(screen.getByRole('button', { name: 'Lagre endringer' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(kjerne.kall('innstillinger.lagre')[1]).toEqual({ firma: {}, konfigurasjon: { fakturanummerStart: 2001 } });
  });

  it('a refused save shows "Feil: …" and keeps the edits', async () => {
    kjerne.svar['innstillinger.lagre'] = () =>
      Promise.reject(
        new BroFeil({
          feil: '«Fakturanummer starter på» må være et helt tall på minst 1.',
          kode: FEILKODE.ugyldigFakturanummer,
        }),
      );
    vis('faktura');
    fireEvent.change(await screen.findByLabelText('Fakturanummer starter på'), { target: { value: '0' } });
    fireEvent.click(screen.getByRole('button', { name: 'Lagre endringer' }));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Feil: «Fakturanummer starter på» må være et helt tall på minst 1.',
    );
    expect(felt('Fakturanummer starter på').value).toBe('0');
    expect(onLagret).not.toHaveBeenCalled();
  });

  it('a failed save right after a good one takes "Lagret" away and leaves only the error', async () => {
    let svar: () => unknown = () => ({ firma: { ...FIRMA, navn: 'Nytt AS' }, konfigurasjon: { ...KONFIG } });
    kjerne.svar['innstillinger.lagre'] = () => svar();
    vis();
    fireEvent.change(await screen.findByLabelText('Firmanavn'), { target: { value: 'Nytt AS' } });
    fireEvent.click(screen.getByRole('button', { name: 'Lagre endringer' }));
    expect((await screen.findByRole('status')).textContent).toBe('Lagret');
    svar = () => Promise.reject(new BroFeil({ feil: 'database is locked', kode: null }));
    fireEvent.change(felt('Firmanavn'), { target: { value: 'Nyere AS' } });
    fireEvent.click(screen.getByRole('button', { name: 'Lagre endringer' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Feil: database is locked');
    expect(screen.queryByRole('status')).toBeNull();
  });
});

describe('App-oppsett', () => {
  it('toggles clicked faster than the core answers are all stored, each write keeping the others', async () => {
    const svar: (() => void)[] = [];
    kjerne.svar['konfigurasjonDb.oppdaterSynligeSeksjoner'] = () => new Promise<null>((r) => svar.push(() => r(null)));
    for (const k of ['mcp_server_info', 'sjekk_claude_tilkobling', 'mcp_heartbeat', 'aiTilkobling.niva'])
      kjerne.svar[k] = () => new Promise(() => {});
    const { container } = vis('app');
    await screen.findByText('Eller velg individuelt:');
    const knapper = [...container.querySelectorAll<HTMLButtonElement>('[data-katalog]')].filter((k) => !k.disabled);
    const fem = knapper.filter((k) => k.getAttribute('aria-pressed') === 'false').slice(0, 5);
    expect(fem).toHaveLength(5);
    for (const k of fem) fireEvent.click(k);
    const ider = fem.map((k) => k.dataset.katalog);
    for (let i = 0; i < 5; i++) {
      await waitFor(() => expect(svar).toHaveLength(i + 1));
      svar[i]();
    }
    await waitFor(() => expect(onLagret).toHaveBeenCalledTimes(5));
    const skrevet = kjerne.kall('konfigurasjonDb.oppdaterSynligeSeksjoner').map((a) => a.seksjoner);
    expect(skrevet[skrevet.length - 1]).toEqual(['dashboard', 'bokforing', ...ider]);
    for (const k of fem) expect(k.getAttribute('aria-pressed')).toBe('true');
  });

  it('a toggle appends or removes the section, writes the whole list and reloads the shell', async () => {
    expect(vekslet(['dashboard', 'tilbud', 'kunder'], 'tilbud')).toEqual(['dashboard', 'kunder']);
    expect(vekslet(['dashboard', 'kunder'], 'tilbud')).toEqual(['dashboard', 'kunder', 'tilbud']);
    expect(vekslet(['kunder'], 'dashboard')).toEqual(['kunder']);
    expect(vekslet(['kunder'], 'innstillinger')).toEqual(['kunder']);

    kjerne.svar['konfigurasjonDb.oppdaterSynligeSeksjoner'] = () => null;
    kjerne.svar['mcp_server_info'] = () => ({ bin: '', db: '', funnet: false });
    kjerne.svar['sjekk_claude_tilkobling'] = () => ({ konfigurert: false, skrivetilgang: false });
    kjerne.svar['mcp_heartbeat'] = () => null;
    kjerne.svar['aiTilkobling.niva'] = () => 'ikke';
    const { container } = vis('app');
    await screen.findByText('Eller velg individuelt:');
    const tilbud = container.querySelector('[data-katalog="tilbud"]') as HTMLButtonElement;
    fireEvent.click(tilbud);
    await waitFor(() => expect(onLagret).toHaveBeenCalledTimes(1));
    expect(kjerne.kall('konfigurasjonDb.oppdaterSynligeSeksjoner')).toEqual([
      { id: 1, seksjoner: ['dashboard', 'bokforing', 'tilbud'] },
    ]);
    expect(tilbud.getAttribute('aria-pressed')).toBe('true');
    expect((container.querySelector('[data-katalog="dashboard"]') as HTMLButtonElement).disabled).toBe(true);

    fireEvent.click(await screen.findByRole('button', { name: /Frilanser/ }));
    await waitFor(() => expect(kjerne.kall('konfigurasjonDb.oppdaterSynligeSeksjoner')).toHaveLength(2));
    expect(kjerne.kall('konfigurasjonDb.oppdaterSynligeSeksjoner')[1].seksjoner).toEqual(PRESETS[0].seksjoner);
    expect(screen.getByRole('button', { name: /Frilanser/ }).textContent).toContain('3 seksjoner');
  });

  it('"Bare lagre bransjen" stores only the trade and hides the question; "Forhåndsvis" counts what changes', async () => {
    kjerne.svar['konfigurasjonDb.settBransje'] = () => null;
    for (const k of ['mcp_server_info', 'sjekk_claude_tilkobling', 'mcp_heartbeat', 'aiTilkobling.niva'])
      kjerne.svar[k] = () => new Promise(() => {});
    vis('app');
    const velger = (await screen.findByLabelText(/Bransje/)) as HTMLSelectElement;
    await waitFor(() => expect(velger.options).toHaveLength(2));
    fireEvent.change(velger, { target: { value: 'taxi' } });
    fireEvent.click(screen.getByRole('button', { name: 'Forhåndsvis' }));
    expect(screen.getByText('Slik blir sidemenyen med 🚕 Taxi:')).toBeTruthy();
    expect(screen.getByText(/^Gjennomstreket = skjules \(1\)\./)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Avbryt' }));
    fireEvent.click(screen.getByRole('button', { name: 'Bare lagre bransjen' }));
    await waitFor(() => expect(screen.queryByText(/Vil du bruke seksjonsforslaget for Taxi\?/)).toBeNull());
    expect(kjerne.kall('konfigurasjonDb.settBransje')).toEqual([{ id: 1, bransje: 'taxi', medSeksjoner: false }]);
    expect(onLagret).toHaveBeenCalledTimes(1);
  });

  it('"Vis onboarding på nytt" asks first and resets the flag only after a yes', async () => {
    kjerne.svar['konfigurasjonDb.tilbakestillOnboarding'] = () => null;
    for (const k of ['mcp_server_info', 'sjekk_claude_tilkobling', 'mcp_heartbeat', 'aiTilkobling.niva'])
      kjerne.svar[k] = () => new Promise(() => {});
    const svar = vi.spyOn(window, 'confirm').mockReturnValue(false);
    vis('app');
    fireEvent.click(await screen.findByRole('button', { name: 'Vis onboarding på nytt' }));
    expect(kjerne.kall('konfigurasjonDb.tilbakestillOnboarding')).toHaveLength(0);
    svar.mockReturnValue(true);
    fireEvent.click(screen.getByRole('button', { name: 'Vis onboarding på nytt' }));
    expect(await screen.findByRole('button', { name: '✓ Vises ved neste oppstart' })).toBeTruthy();
    expect(onLagret).toHaveBeenCalledTimes(1);
  });
});

describe('System & Avansert', () => {
  beforeEach(() => {
    kjerne.svar['laerteLeverandorer.alle'] = () => [
      { nokkel: 'elkjop', leverandor: 'Elkjøp', kontoId: 99, antallGanger: 2, sistBrukt: '2026-02-01' },
    ];
    kjerne.svar['kontoDb.alle'] = () => [];
    kjerne.svar['innstillinger.compliance'] = () => [
      { tittel: 'A', beskrivelse: 'a', status: 'ok' },
      { tittel: 'B', beskrivelse: 'b', status: 'feil', detalj: 'Bilag 3-2026: debet 1.00 ≠ kredit 2.00' },
      { tittel: 'C', beskrivelse: 'c', status: 'info' },
    ];
    kjerne.svar['saldoberegner.harInngaaendeBalanse'] = ({ aar }) => aar === 2026;
    kjerne.svar['bilagDb.aarsrom'] = () => ({ forste: 2020, siste: 2027, iAar: 2026 });
  });

  it('shows the learned vendors, the compliance counts and the locked year', async () => {
    const { container } = vis('system');
    expect(await screen.findByText('Lærte leverandører (1 leverandør)')).toBeTruthy();
    expect(screen.getByText('Konto-id 99 (slettet?)')).toBeTruthy();
    expect(await screen.findByText('✓ 1 OK')).toBeTruthy();
    expect(screen.getByText('✗ 1')).toBeTruthy();
    fireEvent.click(screen.getByText('B'));
    expect(screen.getByText('Bilag 3-2026: debet 1.00 ≠ kredit 2.00')).toBeTruthy();
    await screen.findByText('Årsskifte — inngående balanse');
    const aarsskifte = within(container.querySelector('[data-kort="aarsskifte"]') as HTMLElement);
    expect(await aarsskifte.findByText(/^Årsskiftet for 2026 er allerede kjørt\./)).toBeTruthy();
    fireEvent.change(aarsskifte.getByRole('spinbutton'), { target: { value: '1999' } });
    expect(aarsskifte.getByText('(hentes fra …)')).toBeTruthy();
    fireEvent.change(aarsskifte.getByPlaceholderText('SETT IB'), { target: { value: 'SETT IB' } });
    expect((aarsskifte.getByRole('button', { name: 'Kjør årsskifte' }) as HTMLButtonElement).disabled).toBe(true);
  });

  it('forgets a learned vendor by its key, and all of them only when confirmed, and reloads', async () => {
    kjerne.svar['laerteLeverandorer.glem'] = () => null;
    kjerne.svar['laerteLeverandorer.glemAlle'] = () => null;
    const { container } = vis('system');
    await screen.findByText('Lærte leverandører (1 leverandør)');
    const kort = within(container.querySelector('[data-kort="laerte-leverandorer"]') as HTMLElement);
    fireEvent.click(kort.getByRole('button', { name: 'Slett denne læringen' }));
    await waitFor(() => expect(kjerne.kall('laerteLeverandorer.alle')).toHaveLength(2));
    expect(kjerne.kall('laerteLeverandorer.glem')).toEqual([{ nokkel: 'elkjop' }]);
    fireEvent.click(kort.getByRole('button', { name: 'Nullstill alle' }));
    fireEvent.click(kort.getByRole('button', { name: 'Avbryt' }));
    expect(kjerne.kall('laerteLeverandorer.glemAlle')).toHaveLength(0);
    fireEvent.click(kort.getByRole('button', { name: 'Nullstill alle' }));
    fireEvent.click(kort.getByRole('button', { name: 'Ja, slett alle' }));
    await waitFor(() => expect(kjerne.kall('laerteLeverandorer.alle')).toHaveLength(3));
    expect(kjerne.kall('laerteLeverandorer.glemAlle')).toHaveLength(1);
  });

  it('the year-end runs only with its word and replaces the form with what it did', async () => {
    kjerne.svar['innstillinger.kjorAarsskifte'] = () => ({ aar: 2027, antall: 4, resultatFort: '125000.5' });
    const { container } = vis('system');
    await screen.findByText('Årsskifte — inngående balanse');
    const kort = within(container.querySelector('[data-kort="aarsskifte"]') as HTMLElement);
    fireEvent.change(await kort.findByRole('spinbutton'), { target: { value: '2027' } });
    const knapp = kort.getByRole('button', { name: 'Kjør årsskifte' }) as HTMLButtonElement;
    for (const ord of ['sett ib', 'SETT IB ']) {
      fireEvent.change(kort.getByPlaceholderText('SETT IB'), { target: { value: ord } });
      expect(knapp.disabled).toBe(true);
    }
    fireEvent.change(kort.getByPlaceholderText('SETT IB'), { target: { value: 'SETT IB' } });
    fireEvent.click(knapp);
    expect((await kort.findByRole('status')).textContent).toMatch(
      /^4 balansekontoer fikk inngående saldo fra 2026\. Fjorårets resultat \(125.000,50.kr\) ble ført til egenkapital \(2050\)\.$/,
    );
    expect(kjerne.kall('innstillinger.kjorAarsskifte')).toEqual([{ aar: 2027, bekreftelse: 'SETT IB' }]);
  });

  it('a reset runs only with its exact word, shows its message and returns to idle after 3 seconds', async () => {
    kjerne.svar['nullstilling.slettAlleKunder'] = () =>
      Promise.reject(new BroFeil({ feil: 'FOREIGN KEY constraint failed', kode: null }));
    kjerne.svar['nullstilling.slettAlleFakturaer'] = () => 7;
    const { container } = vis('system');
    fireEvent.click(await screen.findByRole('button', { name: 'Vis' }));
    const rad = (id: string) => within(container.querySelector(`[data-handling="${id}"]`) as HTMLElement);

    fireEvent.click(rad('kunder').getByRole('button', { name: 'Utfør...' }));
    const utfor = rad('kunder').getByRole('button', { name: 'Utfør' }) as HTMLButtonElement;
    fireEvent.change(rad('kunder').getByPlaceholderText('SLETT KUNDER'), { target: { value: 'slett kunder' } });
    expect(utfor.disabled).toBe(true);
    fireEvent.change(rad('kunder').getByPlaceholderText('SLETT KUNDER'), { target: { value: 'SLETT KUNDER' } });
    fireEvent.click(utfor);
    expect((await rad('kunder').findByRole('alert')).textContent).toBe('Feil: FOREIGN KEY constraint failed');

    fireEvent.click(rad('fakturaer').getByRole('button', { name: 'Utfør...' }));
    expect(rad('kunder').queryByRole('alert')).toBeNull(); // one action at a time
    fireEvent.change(rad('fakturaer').getByPlaceholderText('SLETT FAKTURAER'), {
      target: { value: 'SLETT FAKTURAER' },
    });
    vi.useFakeTimers();
    fireEvent.click(rad('fakturaer').getByRole('button', { name: 'Utfør' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(rad('fakturaer').getByRole('status').textContent).toBe('✓ 7 fakturaer slettet');
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(rad('fakturaer').getByRole('button', { name: 'Utfør...' })).toBeTruthy();
  });
});

describe('InnstillingerView after an import or a restore', () => {
  beforeEach(() => {
    kjerne.svar['databaseKopier.listDatabaseKopier'] = () => [];
    kjerne.svar['databaseKopier.backupMappe'] = () => '/b';
    kjerne.svar['databaseKopier.standardBackupMappe'] = () => '/b';
    kjerne.svar['databaseKopier.sisteBackupTidspunkt'] = () => null;
    kjerne.svar['vedleggDb.sisteHelsekontroll'] = () => null;
    kjerne.svar['fremdrift.stand'] = () => ingenJobb;
  });

  // The rows the import or the restore wrote: the view and the shell must show them, not the old ones.
  const nyttFirma = () => {
    kjerne.svar['firmaDb.hent'] = () => ({ ...FIRMA, navn: 'Tømrer Berg', organisasjonsnummer: '999888771' });
  };

  it('takes the company afresh and reloads the shell after a ledger import', async () => {
    kjerne.svar['plugin:dialog|open'] = () => '/home/eier/hovedbok.csv';
    kjerne.svar['dataImport.analyserHovedbokCsv'] = () => ({
      sti: '/home/eier/hovedbok.csv',
      antallRader: 2,
      antallBilag: 1,
      antallNyeKontoer: 0,
      antallIBLinjer: 0,
      feil: [],
      advarsler: [],
      ubalanserteBilag: [],
    });
    kjerne.svar['dataImport.importerHovedbokCsv'] = () => {
      nyttFirma();
      return {
        antallBilagOpprettet: 1,
        antallBilagFantes: 0,
        antallNyeKontoer: 0,
        antallIBSatt: 0,
        feil: [],
        advarsler: [],
      };
    };
    const { bytt } = vis('data');
    fireEvent.click(await screen.findByRole('button', { name: 'Importer CSV...' }));
    fireEvent.click(screen.getByRole('button', { name: 'Velg fil...' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Importer 1 bilag' }));
    await screen.findByText('Import fullført!');
    await waitFor(() => expect(onLagret).toHaveBeenCalledTimes(1));
    bytt('profil');
    await waitFor(() => expect(felt('Firmanavn').value).toBe('Tømrer Berg'));
  });

  it.each([
    ['Importer CSV...', 'Velg fil...'],
    ['Importer arkiv...', 'SAF-T XML-fil'],
    ['Importer arkiv...', 'Fiken-arkiv (mappe)'],
  ])('shows why the pick failed in %s (%s) and stays at the pick', async (apne, velg) => {
    kjerne.svar['plugin:dialog|open'] = () =>
      Promise.reject(new BroFeil({ feil: 'Filen kunne ikke leses.', kode: null }));
    vis('data');
    fireEvent.click(await screen.findByRole('button', { name: apne }));
    const valgknapp = () => screen.getByRole('button', { name: (navn) => navn.startsWith(velg) });
    fireEvent.click(valgknapp());
    await waitFor(() => expect(screen.getByRole('alert').textContent).toContain('Filen kunne ikke leses.'));
    expect(valgknapp()).toBeTruthy();
  });

  it('takes the company afresh and reloads the shell after a restore from a backup ZIP', async () => {
    kjerne.svar['plugin:dialog|open'] = () => '/home/eier/backup.zip';
    kjerne.svar['backupZip.sjekkForGjenoppretting'] = () => ({
      sti: '/home/eier/backup.zip',
      ok: true,
      feil: [],
      advarsler: [],
      sammendrag: {
        tabeller: [],
        totaltRader: 0,
        antallVedlegg: 0,
        antallSafT: 0,
        antallFakturaPdf: 0,
        appVersjon: '3.7.0',
        generertDato: '2026-03-10T12:00:00.000Z',
        migrasjonsnivaa: 24,
      },
    });
    kjerne.svar['backupZip.gjenopprettFraBackup'] = () => {
      nyttFirma();
      return { sikkerhetskopiSti: '/b/x.db', antallSetninger: 3, advarsler: [] };
    };
    const { bytt } = vis('data');
    fireEvent.click(await screen.findByRole('button', { name: 'Velg backup-ZIP å gjenopprette fra…' }));
    fireEvent.change(await screen.findByPlaceholderText('OVERSKRIV'), { target: { value: 'OVERSKRIV' } });
    fireEvent.click(screen.getByRole('button', { name: 'Gjenopprett & restart' }));
    await screen.findByText('Gjenoppretting fullført (3 setninger).');
    await waitFor(() => expect(onLagret).toHaveBeenCalledTimes(1));
    bytt('profil');
    await waitFor(() => expect(felt('Firmanavn').value).toBe('Tømrer Berg'));
  });
});
