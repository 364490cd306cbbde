import { beforeEach, describe, expect, it, vi } from 'vitest';
import { nedlastetMelding, paaNedlasting } from '../../data/lagring';
import { kjerne } from '../../testing/kjerne';
import { aapneIEpostklient, EPOSTKLIENT_FEIL, lagrePdf, PDF_LAGRET } from './utsending';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const melding = { til: 'ola@nordmann.no', emne: 'Faktura 1001', tekst: 'Hei' };
let kjoring: unknown;
let lagreSvar: string | null;

beforeEach(() => {
  // The desktop window, unless a test says otherwise.
  window.__BRAKVO_NOKKEL__ = 'vindu';
  kjerne.nullstill();
  kjerne.svar = {
    'fakturaUtsending.forberedEpostklient': () => ({
      program: 'xdg-email',
      argumenter: ['--subject', 'Faktura 1001', 'ola@nordmann.no'],
      sti: '/tmp/x.pdf',
    }),
    'fakturaUtsending.dokumentFilnavn': () => 'Faktura-1001-Ola.pdf',
    'fakturaUtsending.lagrePdf': (a) => ({ sti: a.sti }),
    'plugin:shell|execute': () => kjoring,
    'plugin:dialog|save': () => lagreSvar,
    'plugin:opener|open_path': () => null,
  };
});

describe('the mail program', () => {
  it.each([
    [{ code: 0, stdout: '', stderr: '', kjorer: false }, null],
    [{ code: null, stdout: '', stderr: '', kjorer: true }, null],
    [{ code: 3, stdout: '', stderr: 'xdg-email: no method available for opening\n', kjorer: false }, EPOSTKLIENT_FEIL],
    [{ code: 1, stdout: 'noe', stderr: '  ', kjorer: false }, EPOSTKLIENT_FEIL],
    [{ code: null, stdout: '', stderr: '', kjorer: false }, EPOSTKLIENT_FEIL],
  ])('%o → %s', async (svar, feil) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    kjoring = svar;
    const kall = aapneIEpostklient(1, melding);
    if (feil) await expect(kall).rejects.toThrow(feil);
    else await expect(kall).resolves.toBeUndefined();
    expect(kjerne.invoke).toHaveBeenCalledWith('plugin:shell|execute', {
      program: 'xdg-email',
      args: ['--subject', 'Faktura 1001', 'ola@nordmann.no'],
    });
  });
});

describe('saving the PDF', () => {
  it('offers the core file name with the PDF filter, lets the core write it, then opens the file', async () => {
    lagreSvar = '/home/ola/Faktura-1001-Ola.pdf';
    const lagret = vi.fn();
    await expect(lagrePdf(7, true, lagret)).resolves.toBe(true);
    expect(kjerne.invoke.mock.calls.slice(1)).toEqual([
      ['plugin:dialog|save', { defaultPath: 'Faktura-1001-Ola.pdf', filters: [{ name: 'PDF', extensions: ['pdf'] }] }],
      ['fakturaUtsending.lagrePdf', { fakturaId: 7, sti: '/home/ola/Faktura-1001-Ola.pdf' }],
      ['plugin:opener|open_path', { path: '/home/ola/Faktura-1001-Ola.pdf' }],
    ]);
    expect(lagret).toHaveBeenCalledWith(PDF_LAGRET);
  });

  it('in a browser the PDF the core wrote becomes a download, and the owner is told so', async () => {
    delete window.__BRAKVO_NOKKEL__;
    // The host offers a private path in place of a dialog and keeps what the core wrote there.
    lagreSvar = '/tmp/brakvo-nedlasting/Faktura-1001-Ola.pdf';
    kjerne.svar['plugin:fs|read_file'] = () => ({
      filnavn: 'Faktura-1001-Ola.pdf',
      mimeType: 'application/pdf',
      data: 'JVBERg==',
    });
    const lenker: HTMLAnchorElement[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      lenker.push(this);
    });
    URL.createObjectURL = vi.fn(() => 'blob:pdf');
    URL.revokeObjectURL = vi.fn();
    const meldinger: string[] = [];
    const slutt = paaNedlasting((m) => meldinger.push(m));
    const lagret = vi.fn();
    await expect(lagrePdf(7, false, lagret)).resolves.toBe(true);
    slutt();
    expect(lenker.map((l) => l.download)).toEqual(['Faktura-1001-Ola.pdf']);
    expect(meldinger).toEqual([nedlastetMelding('Faktura-1001-Ola.pdf')]);
    expect(kjerne.kall('fakturaUtsending.lagrePdf')).toEqual([{ fakturaId: 7, sti: lagreSvar }]);
    expect(lagret).toHaveBeenCalledWith(PDF_LAGRET);
  });

  it('a cancelled dialog writes nothing and reports nothing', async () => {
    lagreSvar = null;
    const lagret = vi.fn();
    await expect(lagrePdf(7, true, lagret)).resolves.toBe(false);
    expect(kjerne.invoke.mock.calls.map((c) => c[0])).toEqual([
      'fakturaUtsending.dokumentFilnavn',
      'plugin:dialog|save',
    ]);
    expect(lagret).not.toHaveBeenCalled();
  });
});
