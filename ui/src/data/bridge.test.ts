import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FEILKODE } from './feilkoder';

const KEY = 'ab'.repeat(32);

async function lastBro() {
  vi.resetModules();
  return import('./bridge');
}

function svar(status: number, kropp: unknown) {
  return new Response(typeof kropp === 'string' ? kropp : JSON.stringify(kropp), { status });
}

describe('invoke', () => {
  beforeEach(() => {
    window.sessionStorage.clear();
    delete window.__BRAKVO_NOKKEL__;
    window.history.replaceState(null, '', '/');
  });
  afterEach(() => vi.unstubAllGlobals());

  it('sends the command with the key from the address fragment, and takes the key out of the address', async () => {
    window.history.replaceState(null, '', `/#key=${KEY}`);
    const fetch = vi.fn().mockImplementation(async () => svar(200, { url: 'sqlite:brakvo.db' }));
    vi.stubGlobal('fetch', fetch);
    const { invoke } = await lastBro();

    await expect(invoke('database_info')).resolves.toEqual({ url: 'sqlite:brakvo.db' });
    expect(window.location.hash).toBe('');
    const [url, init] = fetch.mock.calls[0];
    expect(url).toBe('/ipc');
    expect(init.headers['X-Brakvo-Key']).toBe(KEY);
    expect(JSON.parse(init.body)).toEqual({ cmd: 'database_info', args: {} });

    // A reload of the tab keeps working without the key in the address.
    const nyLast = await lastBro();
    await nyLast.invoke('database_info');
    expect(fetch.mock.calls[1][1].headers['X-Brakvo-Key']).toBe(KEY);
  });

  it('prefers the key the window injected', async () => {
    window.__BRAKVO_NOKKEL__ = 'cd'.repeat(32);
    const fetch = vi.fn().mockResolvedValue(svar(200, null));
    vi.stubGlobal('fetch', fetch);
    const { invoke } = await lastBro();
    await expect(invoke('x.y', { a: 1 })).resolves.toBeNull();
    expect(fetch.mock.calls[0][1].headers['X-Brakvo-Key']).toBe('cd'.repeat(32));
  });

  it.each([
    [
      'an error object',
      400,
      { feil: 'Ugyldig argument', kode: FEILKODE.ugyldigArgument, argument: 'fra' },
      'Ugyldig argument',
      FEILKODE.ugyldigArgument,
    ],
    ['an error without kode', 400, { feil: 'Noe gikk galt' }, 'Noe gikk galt', null],
    ['a body that is not the envelope', 502, 'Bad gateway', 'HTTP 502', null],
  ])('rejects with BroFeil on %s', async (_navn, status, kropp, feil, kode) => {
    window.__BRAKVO_NOKKEL__ = KEY;
    vi.stubGlobal('fetch', vi.fn().mockResolvedValue(svar(status, kropp)));
    const { invoke, BroFeil } = await lastBro();
    const e = await invoke('x.y').catch((e: unknown) => e);
    expect(e).toBeInstanceOf(BroFeil);
    expect(e).toMatchObject({ feil, kode, message: feil });
  });

  it('rejects without calling the host when no key exists', async () => {
    const fetch = vi.fn();
    vi.stubGlobal('fetch', fetch);
    const { invoke } = await lastBro();
    await expect(invoke('database_info')).rejects.toMatchObject({ kode: FEILKODE.ugyldigNokkel });
    expect(fetch).not.toHaveBeenCalled();
  });
});
