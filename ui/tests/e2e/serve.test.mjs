// `brakvo --serve` in a real browser: the page boots, takes the key from the address, calls the
// host and shows the shell it answers with.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brakvoBin, nyDatamappe } from './support/brakvo.mjs';
import { dbFil } from './support/database.mjs';
import { startOkt } from './support/okt.mjs';

let okt;
let app;
let browser;

before(async () => {
  okt = await startOkt();
  ({ app, browser } = okt);
});

after(() => okt?.stopp());

test('the page boots the shell over the bridge, with the key gone from the address', async () => {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  await page.locator('nav.sidemeny').waitFor();
  // The version line is the app service's answer; the sections came from the start-up command.
  await page.getByText('v3.7.0').waitFor();
  assert.equal(new URL(page.url()).hash, '');
  assert.deepEqual(feil, []);

  // A reload of the tab still reaches the host.
  await page.reload();
  await page.locator('nav.sidemeny').waitFor();
});

test('without the key the page cannot call the host', async () => {
  const page = await browser.newPage();
  await page.goto(`${app.origin}/`);
  await page.getByRole('heading', { name: 'Kunne ikke starte appen' }).waitFor();
  assert.match(await page.locator('.oppstart-feil pre').textContent(), /nøkkel/);
});

test('a page of another origin is refused by the bridge', async () => {
  const svar = await fetch(`${app.origin}/ipc`, {
    method: 'POST',
    headers: { 'X-Brakvo-Key': app.key, Origin: 'http://evil.example' },
    body: JSON.stringify({ cmd: 'database_info' }),
  });
  assert.equal(svar.status, 403);
  assert.equal(svar.headers.get('access-control-allow-origin'), null);
});

test('a second start on the port in use stops with a clear error', () => {
  const port = new URL(app.origin).port;
  const mappe = nyDatamappe();
  const andre = spawnSync(brakvoBin, ['--serve', '--port', port], {
    env: { ...process.env, HOME: mappe, XDG_CONFIG_HOME: mappe },
    encoding: 'utf8',
    timeout: 20000,
  });
  rmSync(mappe, { recursive: true, force: true });
  assert.equal(andre.status, 1, andre.stderr);
  assert.match(andre.stderr, new RegExp(`Porten ${port} er opptatt: kunne ikke lytte på 127\\.0\\.0\\.1:${port}\\.`));
});

test("a page's own writes and argument lists reach neither the books nor the mail program", async () => {
  const db = dbFil(app);
  const bashrc = join(app.dataDir, '.bashrc');
  for (const path of [db, `${db}-wal`, bashrc]) {
    await assert.rejects(app.invoke('plugin:fs|write_file', { path, data: 'aGVp' }), {
      kode: 'ikke_tillatt',
      message: `Programmet har ikke tilgang til stien: ${path}`,
    });
  }
  assert.equal(readFileSync(db).subarray(0, 15).toString(), 'SQLite format 3');
  assert.equal(existsSync(bashrc), false);
  await assert.rejects(
    app.invoke('plugin:shell|execute', { program: 'xdg-email', args: ['--attach', '/etc/shadow', 'a@b.no'] }),
    { kode: 'ikke_tillatt', message: '«xdg-email» kjøres bare med argumentene programmet selv har forberedt.' },
  );
  // The books still answer.
  assert.ok(Array.isArray(await app.invoke('kontoDb.alle')));
});
