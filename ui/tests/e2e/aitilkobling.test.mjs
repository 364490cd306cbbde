// The assistant connection in a real browser against `brakvo --serve`: a copy of the program with a
// stand-in connector beside it, connected to the assistant's configuration from the settings
// screen. The stand-in is started the way the assistant starts it (the command, arguments and
// environment written into the configuration) and writes its heartbeat; the panel then turns "aktiv".
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brakvoBin } from './support/brakvo.mjs';
import { dbFil } from './support/database.mjs';
import { startOkt } from './support/okt.mjs';

// Writes the heartbeat beside the database it was given, as the connector does while it runs.
const STAND_IN = `#!/bin/sh
mappe=$(dirname "$BRAKVO_MCP_DB_PATH")
skriv=false
[ "$BRAKVO_MCP_WRITE" = 1 ] && skriv=true
printf '{"tid":"%s","dbSti":"%s","skriv":%s}' "$(date -u +%Y-%m-%dT%H:%M:%S.000Z)" "$BRAKVO_MCP_DB_PATH" "$skriv" \\
  > "$mappe/brakvo-mcp-heartbeat.json"
`;

describe('the assistant connection', () => {
  let koblingsprogram;
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];

  before(async () => {
    // A copy of the program in a folder of the test's own, with the stand-in connector beside it.
    okt = await startOkt((mappe) => {
      const program = join(mappe, 'brakvo');
      koblingsprogram = join(mappe, 'brakvo-mcp');
      copyFileSync(brakvoBin, program);
      chmodSync(program, 0o755);
      writeFileSync(koblingsprogram, STAND_IN, { mode: 0o755 });
      return { bin: program };
    });
    ({ app, browser } = okt);
    page = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    await page.goto(app.url);
    await page.getByRole('button', { name: 'Innstillinger' }).click();
    await page.getByRole('button', { name: 'App-oppsett' }).click();
  });

  after(() => okt?.stopp());

  test('the panel finds the connector beside the program and offers its snippet', async () => {
    await page.locator('.ai-status[data-niva="ikke"]').waitFor();
    await page.getByRole('button', { name: 'Bruker du en annen AI-klient?' }).click();
    const snutt = JSON.parse(await page.locator('.ai-snutt').textContent());
    assert.deepEqual(snutt.mcpServers.brakvo, {
      command: koblingsprogram,
      args: [],
      env: { BRAKVO_MCP_DB_PATH: dbFil(app), BRAKVO_MCP_WRITE: '1' },
    });
  });

  test('connecting writes the configuration, and the connector started from it shows as "aktiv"', async () => {
    const konfig = join(app.dataDir, 'Claude', 'claude_desktop_config.json');
    await page.getByRole('button', { name: 'Koble til Claude Desktop (automatisk)' }).click();
    await page.locator('.ai-resultat').waitFor();
    assert.match(await page.locator('.ai-resultat').textContent(), /^Konfigurasjonen er skrevet \(/);
    assert.ok((await page.locator('.ai-resultat').textContent()).includes(`(${konfig}).`));
    await page.locator('.ai-status[data-niva="konfigurert"]').waitFor({ timeout: 10000 });

    // The assistant starts what the configuration names, with its arguments and environment.
    const oppforing = JSON.parse(readFileSync(konfig, 'utf8')).mcpServers.brakvo;
    assert.equal(oppforing.command, koblingsprogram);
    const kjort = spawnSync(oppforing.command, oppforing.args, { env: { PATH: process.env.PATH, ...oppforing.env } });
    assert.equal(kjort.status, 0, String(kjort.stderr));

    await page.locator('.ai-status[data-niva="aktiv"]').waitFor({ timeout: 10000 });
    assert.match(await page.locator('.ai-status').textContent(), /AI-klienten din er tilkoblet/);
    assert.deepEqual(await app.invoke('sjekk_claude_tilkobling'), { konfigurert: true, skrivetilgang: true });
    assert.equal((await app.invoke('mcp_heartbeat')).skriv, true);
    assert.deepEqual(feil, []);
  });
});
