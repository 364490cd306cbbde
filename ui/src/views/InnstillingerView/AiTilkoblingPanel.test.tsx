import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import { AiTilkoblingPanel } from './AiTilkoblingPanel';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const INFO = { bin: '/usr/lib/brakvo/brakvo-mcp', db: '/home/eier/.config/no.tarnelo.brakvo/brakvo.db', funnet: true };

function oppsett({ info = INFO, niva = 'ikke', hjerteslag = null as unknown } = {}) {
  kjerne.svar['mcp_server_info'] = () => info;
  kjerne.svar['sjekk_claude_tilkobling'] = () => ({ konfigurert: false, skrivetilgang: false });
  kjerne.svar['mcp_heartbeat'] = () => hjerteslag;
  kjerne.svar['aiTilkobling.niva'] = () => niva;
}

const status = () => screen.getByRole('status');

beforeEach(() => kjerne.nullstill());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('AiTilkoblingPanel', () => {
  it.each([
    ['aktiv', 'AI-klienten din er tilkoblet'],
    ['konfigurert', 'Konfigurert — venter på første kontakt'],
    ['ikke', 'Ikke tilkoblet ennå'],
  ])('shows the level %s the core names', async (niva, overskrift) => {
    oppsett({ niva });
    render(<AiTilkoblingPanel />);
    await waitFor(() => expect(status().dataset.niva).toBe(niva));
    expect(status().textContent).toContain(overskrift);
  });

  it('asks for the level with the heartbeat time, and shows that time in the Norwegian form', async () => {
    oppsett({ niva: 'sett', hjerteslag: { tid: '2026-12-16T17:05:00.000Z', dbSti: '/d', skriv: true } });
    render(<AiTilkoblingPanel />);
    await waitFor(() => expect(status().dataset.niva).toBe('sett'));
    expect(kjerne.kall('aiTilkobling.niva')[0]).toEqual({
      hjerteslagTid: '2026-12-16T17:05:00.000Z',
      konfigurert: false,
    });
    expect(status().textContent).toMatch(/Sist kontakt fra AI-klienten: 16\.12\.2026,? \d\d:05\./);
  });

  it('checks again every 5 seconds and keeps the last answer when a check fails', async () => {
    vi.useFakeTimers();
    oppsett({ niva: 'aktiv' });
    render(<AiTilkoblingPanel />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(status().dataset.niva).toBe('aktiv');
    kjerne.svar['mcp_heartbeat'] = () => Promise.reject(new Error('borte'));
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(kjerne.kall('mcp_heartbeat')).toHaveLength(2);
    expect(status().dataset.niva).toBe('aktiv');
    expect(kjerne.kall('mcp_server_info')).toHaveLength(1);
  });

  it('connects with the chosen write access and shows the path written, or the refusal', async () => {
    oppsett();
    kjerne.svar['koble_til_claude_desktop'] = () => '/home/eier/.config/Claude/claude_desktop_config.json';
    render(<AiTilkoblingPanel />);
    fireEvent.click(screen.getByRole('checkbox'));
    fireEvent.click(screen.getByRole('button', { name: /Koble til Claude Desktop/ }));
    expect(await screen.findByRole('alert')).toHaveProperty(
      'textContent',
      expect.stringContaining('Konfigurasjonen er skrevet (/home/eier/.config/Claude/claude_desktop_config.json).'),
    );
    expect(kjerne.kall('koble_til_claude_desktop')).toEqual([{ skrivetilgang: false }]);

    kjerne.svar['koble_til_claude_desktop'] = () => Promise.reject(new Error('Fant ikke brakvo-mcp-serveren.'));
    fireEvent.click(screen.getByRole('button', { name: /Koble til Claude Desktop/ }));
    await waitFor(() => expect(screen.getByRole('alert').textContent).toBe('Fant ikke brakvo-mcp-serveren.'));
    expect(screen.getByRole('alert').className).toContain('feil');
  });

  it('gives other clients a snippet that follows the check box, copied with "Kopiert!" for 2.5 seconds', async () => {
    const skrevet: string[] = [];
    Object.assign(navigator, { clipboard: { writeText: async (t: string) => void skrevet.push(t) } });
    oppsett();
    render(<AiTilkoblingPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Bruker du en annen AI-klient?' }));
    const snutt = await screen.findByText(/"mcpServers"/);
    expect(JSON.parse(snutt.textContent!)).toEqual({
      mcpServers: {
        brakvo: { command: INFO.bin, args: [], env: { BRAKVO_MCP_DB_PATH: INFO.db, BRAKVO_MCP_WRITE: '1' } },
      },
    });
    fireEvent.click(screen.getByRole('checkbox'));
    expect(JSON.parse(snutt.textContent!).mcpServers.brakvo.env).toEqual({ BRAKVO_MCP_DB_PATH: INFO.db });
    expect(kjerne.kall('koble_til_claude_desktop')).toHaveLength(0);

    vi.useFakeTimers();
    fireEvent.click(screen.getByRole('button', { name: /Kopier konfigurasjon/ }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(skrevet).toEqual([snutt.textContent]);
    expect(screen.getByRole('button', { name: /Kopiert!/ })).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(2400));
    expect(screen.getByRole('button', { name: /Kopiert!/ })).toBeTruthy();
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(screen.getByRole('button', { name: /Kopier konfigurasjon/ })).toBeTruthy();
  });

  it('without the connector shows the note instead of the snippet and still lets the owner try to connect', async () => {
    oppsett({ info: { bin: '', db: INFO.db, funnet: false } });
    render(<AiTilkoblingPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Bruker du en annen AI-klient?' }));
    expect(await screen.findByText(/^Fant ikke den innebygde AI-serveren \(brakvo-mcp\)\./)).toBeTruthy();
    expect(screen.queryByRole('button', { name: /Kopier/ })).toBeNull();
    expect(screen.getByRole('button', { name: /Koble til Claude Desktop/ })).toHaveProperty('disabled', false);
  });
});
