import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import { ingenJobb } from '../../testing/jobb';
import type { Jobbstand } from '../../data/fremdrift';
import { glemGitteUtfall, SPOR_MS } from '../../widgets/useJobb';
import { BackupZipPanel } from './BackupZipPanel';
import { SikkerhetBackupPanel, visTid } from './SikkerhetBackupPanel';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const sjekk = (ok: boolean, sti = '/home/eier/backup.zip') => ({
  sti,
  ok,
  feil: ok ? [] : ['Backupen er fra en nyere app-versjon (skjema 25 > 24). Oppdater appen før du gjenoppretter.'],
  advarsler: ['Disse tabellene finnes ikke i backupen: tilbud.'],
  sammendrag: {
    tabeller: [{ navn: 'bilag', rader: 3 }],
    totaltRader: 3,
    antallVedlegg: 1,
    antallSafT: 1,
    antallFakturaPdf: 0,
    appVersjon: '3.7.0',
    generertDato: '2026-03-10T12:00:00.000Z',
    migrasjonsnivaa: ok ? 24 : 25,
  },
});

beforeEach(() => kjerne.nullstill());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('BackupZipPanel', () => {
  it('offers the restore only for an ok archive and sends it with the typed word', async () => {
    kjerne.svar['plugin:dialog|open'] = () => '/home/eier/backup.zip';
    kjerne.svar['backupZip.sjekkForGjenoppretting'] = () => sjekk(true);
    kjerne.svar['backupZip.gjenopprettFraBackup'] = () => ({
      sikkerhetskopiSti: '/b/brakvo-FOR-RESTORE-x.db',
      antallSetninger: 28,
      advarsler: [],
    });
    render(<BackupZipPanel onGjenopprettet={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: 'Velg backup-ZIP å gjenopprette fra…' }));
    await screen.findByText('Gyldig backup — klar til å gjenopprettes.');
    expect(screen.getByText('⚠ Disse tabellene finnes ikke i backupen: tilbud.')).toBeTruthy();
    const knapp = screen.getByRole('button', { name: 'Gjenopprett & restart' }) as HTMLButtonElement;
    const felt = screen.getByPlaceholderText('OVERSKRIV');
    for (const [ord, paa] of [
      ['overskriv', true],
      [' OVERSKRIV ', true],
      ['OVERSKRIVE', false],
      ['', false],
    ] as const) {
      fireEvent.change(felt, { target: { value: ord } });
      expect(knapp.disabled).toBe(!paa);
    }
    fireEvent.change(felt, { target: { value: ' overskriv' } });
    fireEvent.click(knapp);
    await screen.findByText('Gjenoppretting fullført (28 setninger).');
    expect(kjerne.kall('backupZip.gjenopprettFraBackup')).toEqual([
      { sti: '/home/eier/backup.zip', bekreftelse: ' overskriv' },
    ]);
  });

  // The export's message for what the reply says beside the counts.
  const eksportTilfeller = [
    {
      hva: 'what the export left out or found damaged, instead of a check mark',
      tillegg: {
        korrupteVedlegg: [{ id: 7, bilagsnummer: '2-2026', filnavn: 'k.pdf', aarsak: 'x' }],
        utelatt: ['PDF for faktura 1001: feil'],
      },
      melding:
        'Eksportert, men ikke alt kom med som det skal: 1 faktura, 2 vedlegg, SAF-T for 2026, og 1 tabell. ' +
        'Ikke med: PDF for faktura 1001: feil. Vedlegg «k.pdf» (bilag 2-2026) er skadet og ligger i backupen slik det er.',
    },
    {
      hva: 'the texts it kept byte for byte, beside the check mark',
      tillegg: { ugyldigeTekster: [{ tabell: 'ai_aktivitet', kolonne: 'tittel', rad: 4 }] },
      melding:
        '✓ Eksportert: 1 faktura, 2 vedlegg, SAF-T for 2026, og 1 tabell. ' +
        'Teksten i ai_aktivitet.tittel (rad 4) var ikke gyldig UTF-8 og er tatt vare på byte for byte.',
    },
  ];
  it.each(eksportTilfeller)('says $hva', async ({ tillegg, melding }) => {
    kjerne.svar['backupZip.filnavn'] = () => 'brakvo-backup-2026-03-10.zip';
    kjerne.svar['plugin:dialog|save'] = () => '/home/eier/b.zip';
    kjerne.svar['fremdrift.stand'] = () => ingenJobb;
    kjerne.svar['backupZip.lagFullBackup'] = () => ({
      sti: '/home/eier/b.zip',
      metadata: {
        generertDato: '2026-03-10T12:00:00.000Z',
        appVersjon: '3.7.0',
        antallBilag: 2,
        antallFakturaer: 1,
        antallVedlegg: 2,
        regnskapsaar: [2026],
        tabeller: ['bilag'],
        ...tillegg,
      },
    });
    render(<BackupZipPanel onGjenopprettet={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: 'Eksporter alt (ZIP)' }));
    const vist = await screen.findByText(/Eksportert/);
    expect(vist.textContent).toBe(melding);
    if (!melding.startsWith('✓')) expect(screen.queryByText(/✓/)).toBeNull();
  });

  it('shows the errors of an archive it cannot restore and no confirmation', async () => {
    kjerne.svar['plugin:dialog|open'] = () => '/home/eier/ny.zip';
    kjerne.svar['backupZip.sjekkBackup'] = () => sjekk(false, '/home/eier/ny.zip');
    kjerne.svar['backupZip.sjekkForGjenoppretting'] = () => sjekk(false, '/home/eier/ny.zip');
    render(<BackupZipPanel onGjenopprettet={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: 'Velg og verifiser ZIP' }));
    await screen.findByText('Backupen kan ikke gjenopprettes trygt i denne app-versjonen.');
    expect(screen.getByTestId('verifisering').textContent).toContain(
      'Laget 10.03.2026 (app 3.7.0, skjema 25). 3 rader i 1 tabell, 1 vedlegg, 1 SAF-T-fil, 0 faktura-PDF-er.',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Velg backup-ZIP å gjenopprette fra…' }));
    await screen.findByText('Kan ikke gjenopprettes trygt i denne app-versjonen.');
    expect(screen.queryByPlaceholderText('OVERSKRIV')).toBeNull();
  });
});

describe('BackupZipPanel: each card its own check', () => {
  it('a check the restore card started shows in the restore card only, also when the owner comes back', async () => {
    vi.useFakeTimers();
    glemGitteUtfall();
    const staende: Partial<Record<string, Jobbstand>> = {};
    kjerne.svar['fremdrift.stand'] = (a) => staende[a.jobb as string] ?? ingenJobb;
    kjerne.svar['backupZip.gjenopprettFraBackup'] = () => ({
      sikkerhetskopiSti: '/b/x.db',
      antallSetninger: 5,
      advarsler: [],
    });
    const forst = render(<BackupZipPanel onGjenopprettet={() => {}} />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    forst.unmount(); // the owner leaves; the restore card's check runs on, then ends

    staende.gjenopprettingssjekk = {
      ...ingenJobb,
      nr: 1,
      utfall: { ok: true, svar: sjekk(true, '/home/eier/valgt.zip') },
    };
    render(<BackupZipPanel onGjenopprettet={() => {}} />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByTestId('gjenoppretting-sjekk').textContent).toContain(
      'Gyldig backup — klar til å gjenopprettes.',
    );
    expect(screen.queryByTestId('verifisering')).toBeNull();
    expect((screen.getByRole('button', { name: 'Velg og verifiser ZIP' }) as HTMLButtonElement).disabled).toBe(false);
    // The word is what is asked for next: the owner types it without reaching for the field.
    expect(document.activeElement).toBe(screen.getByPlaceholderText('OVERSKRIV'));

    // The archive the outcome names is the one restored.
    fireEvent.change(screen.getByPlaceholderText('OVERSKRIV'), { target: { value: 'OVERSKRIV' } });
    fireEvent.click(screen.getByRole('button', { name: 'Gjenopprett & restart' }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(kjerne.kall('backupZip.gjenopprettFraBackup')).toEqual([
      { sti: '/home/eier/valgt.zip', bekreftelse: 'OVERSKRIV' },
    ]);
  });
});

describe('BackupZipPanel coming back to a running restore', () => {
  it('shows the restore still running, then its result and the restart, and tells the view once', async () => {
    vi.useFakeTimers();
    glemGitteUtfall();
    const resultat = { sikkerhetskopiSti: '/b/brakvo-FOR-RESTORE-x.db', antallSetninger: 28, advarsler: [] };
    let stand: Jobbstand = {
      ...ingenJobb,
      nr: 3,
      kjorer: true,
      ferdig: 1,
      totalt: 2,
      etikett: 'Skriver dataene tilbake',
    };
    kjerne.svar['fremdrift.stand'] = (a) => (a.jobb === 'gjenoppretting' ? stand : ingenJobb);
    const gjenopprettet = vi.fn();
    render(<BackupZipPanel onGjenopprettet={gjenopprettet} />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole('progressbar').textContent).toBe('50 % — Skriver dataene tilbake…');
    expect(
      (screen.getByRole('button', { name: 'Velg backup-ZIP å gjenopprette fra…' }) as HTMLButtonElement).disabled,
    ).toBe(true);

    stand = { ...stand, kjorer: false, ferdig: 2, utfall: { ok: true, svar: resultat } };
    await act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
    expect(screen.getByText('Gjenoppretting fullført (28 setninger).')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Start på nytt nå' })).toBeTruthy();
    expect(screen.queryByRole('progressbar')).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(3 * SPOR_MS));
    expect(gjenopprettet).toHaveBeenCalledTimes(1);
  });
});

describe('SikkerhetBackupPanel coming back to a running copy or restore', () => {
  const kopi = {
    sti: '/b/brakvo-2026-03-10-12-00-00.db',
    navn: 'brakvo-2026-03-10-12-00-00.db',
    tidspunkt: '2026-03-10T12:00:00',
    storrelse: 4096,
  };
  beforeEach(() => {
    kjerne.svar['databaseKopier.listDatabaseKopier'] = () => [kopi];
    kjerne.svar['databaseKopier.backupMappe'] = () => '/b';
    kjerne.svar['databaseKopier.standardBackupMappe'] = () => '/b';
    kjerne.svar['databaseKopier.sisteBackupTidspunkt'] = () => null;
    kjerne.svar['vedleggDb.sisteHelsekontroll'] = () => null;
    kjerne.svar['plugin:process|restart'] = () => null;
  });

  it.each([
    {
      jobb: 'databasekopi',
      underveis: { ferdig: 0, totalt: 0, etikett: 'Kopierer databasen' },
      linje: 'Kopierer databasen…',
      utfall: { ok: true as const, svar: kopi.sti },
      melding: 'Backup lagret: brakvo-2026-03-10-12-00-00.db',
      gjenopprettet: 0,
    },
    {
      jobb: 'databasekopi',
      underveis: { ferdig: 0, totalt: 0, etikett: 'Kopierer databasen' },
      linje: 'Kopierer databasen…',
      utfall: { ok: false as const, feil: { feil: 'Disken er full', kode: null } },
      melding: 'Kunne ikke lage backup: Disken er full',
      gjenopprettet: 0,
    },
    {
      jobb: 'kopigjenoppretting',
      underveis: { ferdig: 1, totalt: 3, etikett: 'Sjekker kopien' },
      linje: '33 % — Sjekker kopien…',
      utfall: {
        ok: true as const,
        svar: { sikkerhetskopiSti: '/b/brakvo-FOR-RESTORE-2026-03-10-12-00-00.db', databaseSti: '/d/brakvo.db' },
      },
      melding:
        'Database gjenopprettet. Sikkerhetskopi av nåværende: brakvo-FOR-RESTORE-2026-03-10-12-00-00.db. Appen restartes nå.',
      gjenopprettet: 1,
    },
  ])('$jobb: shows it running with the buttons off, then "$melding"', async (t) => {
    vi.useFakeTimers();
    glemGitteUtfall();
    let stand: Jobbstand = { ...ingenJobb, nr: 2, kjorer: true, ...t.underveis };
    kjerne.svar['fremdrift.stand'] = (a) => (a.jobb === t.jobb ? stand : ingenJobb);
    const gjenopprettet = vi.fn();
    render(<SikkerhetBackupPanel onGjenopprettet={gjenopprettet} />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole('progressbar').textContent).toBe(t.linje);
    for (const navn of ['Lag backup nå', 'Gjenopprett', 'Endre mappe…'])
      expect((screen.getByRole('button', { name: navn }) as HTMLButtonElement).disabled).toBe(true);

    stand = { ...stand, kjorer: false, utfall: t.utfall };
    await act(() => vi.advanceTimersByTimeAsync(SPOR_MS));
    expect(screen.getByRole('status').textContent).toBe(t.melding);
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect((screen.getByRole('button', { name: 'Lag backup nå' }) as HTMLButtonElement).disabled).toBe(false);
    // A restore found finished is followed by the restart, as one seen through.
    await act(() => vi.advanceTimersByTimeAsync(2500));
    expect(gjenopprettet).toHaveBeenCalledTimes(t.gjenopprettet);
    expect(kjerne.kall('plugin:process|restart')).toHaveLength(t.gjenopprettet);
  });
});

describe('SikkerhetBackupPanel', () => {
  it('shows times of copy names as UTC', () => {
    expect(visTid(null)).toBe('Aldri');
    expect(visTid('ikke en tid')).toBe('ikke en tid');
    expect(visTid('2026-03-05T14:07:09', true)).toBe(visTid('2026-03-05T14:07:09.000Z'));
  });

  it('puts a copy back, then restarts after 2.5 s, and says so when the restart fails', async () => {
    const kopi = {
      sti: '/b/brakvo-2026-03-05-14-07-09.db',
      navn: 'brakvo-2026-03-05-14-07-09.db',
      tidspunkt: '2026-03-05T14:07:09',
      storrelse: 2048,
    };
    kjerne.svar['databaseKopier.listDatabaseKopier'] = () => [kopi];
    kjerne.svar['databaseKopier.backupMappe'] = () => '/b';
    kjerne.svar['databaseKopier.standardBackupMappe'] = () => '/b';
    kjerne.svar['databaseKopier.sisteBackupTidspunkt'] = () => null;
    kjerne.svar['vedleggDb.sisteHelsekontroll'] = () => null;
    kjerne.svar['databaseKopier.gjenopprettDatabaseKopi'] = () => ({
      sikkerhetskopiSti: '/b/brakvo-FOR-RESTORE-2026-03-10-12-00-00.db',
      databaseSti: '/d/brakvo.db',
    });
    kjerne.svar['plugin:process|restart'] = () => {
      throw new Error('nei');
    };
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(<SikkerhetBackupPanel onGjenopprettet={() => {}} />);
    await screen.findByText('Siste 1 av 1 sikkerhetskopier');
    expect(screen.getByText('standard')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Tilbakestill til standard' })).toBeNull();

    // The question sits in the shared dialog frame: focus moves into it, Escape leaves it.
    fireEvent.click(screen.getByRole('button', { name: 'Gjenopprett' }));
    const dialog = screen.getByRole('dialog', { name: 'Gjenopprett fra backup?' });
    expect(dialog.contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(kjerne.kall('databaseKopier.gjenopprettDatabaseKopi')).toHaveLength(0);

    vi.useFakeTimers({ shouldAdvanceTime: true });
    fireEvent.click(screen.getByRole('button', { name: 'Gjenopprett' }));
    let svar: (v: unknown) => void = () => undefined;
    const gjenopprettet = kjerne.svar['databaseKopier.gjenopprettDatabaseKopi'];
    kjerne.svar['databaseKopier.gjenopprettDatabaseKopi'] = (a) =>
      new Promise((ja) => (svar = () => ja(gjenopprettet(a))));
    fireEvent.click(screen.getByRole('button', { name: 'Gjenopprett & restart' }));
    // While it runs the question stays, with its bar and its buttons off.
    const underveis = screen.getByRole('dialog', { name: 'Gjenopprett fra backup?' });
    expect(within(underveis).getByRole('progressbar').textContent).toBe('Gjenoppretter…');
    expect((within(underveis).getByRole('button', { name: 'Avbryt' }) as HTMLButtonElement).disabled).toBe(true);
    await waitFor(() => expect(kjerne.kall('databaseKopier.gjenopprettDatabaseKopi')).toHaveLength(1));
    svar(null);
    await screen.findByText(
      'Database gjenopprettet. Sikkerhetskopi av nåværende: brakvo-FOR-RESTORE-2026-03-10-12-00-00.db. Appen restartes nå.',
    );
    expect(screen.queryByRole('dialog')).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(2400));
    expect(kjerne.kall('plugin:process|restart')).toHaveLength(0);
    await act(() => vi.advanceTimersByTimeAsync(200));
    await waitFor(() =>
      expect(
        screen.getByText('Database gjenopprettet, men automatisk restart feilet. Lukk og åpne appen manuelt.'),
      ).toBeTruthy(),
    );
  });
});
