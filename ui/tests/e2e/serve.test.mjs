// `brakvo --serve` in a real browser: the page boots, takes the key from the address, calls the
// host and shows the shell it answers with.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startBrakvo } from './support/brakvo.mjs';
import { launchChromium } from './support/chromium.mjs';

let app;
let browser;

before(async () => {
  app = await startBrakvo();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await app?.stop();
});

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
