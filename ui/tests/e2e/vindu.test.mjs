// The real window (Qt WebEngine) under a virtual display: it renders the interface and a bridge
// call through the injected key succeeds. This is what catches a browser feature the window's
// older engine lacks.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startVindu } from './support/vindu.mjs';

let vindu;
let page;

before(async () => {
  vindu = await startVindu();
  page = await vindu.side();
});

after(async () => {
  await vindu?.stop();
});

test('the window renders the interface and database_info answers through the bridge', async () => {
  await page.waitForSelector('[data-testid="absolute-path"]', { timeout: 30000 });
  const sti = await page.$eval('[data-testid="absolute-path"]', (e) => e.textContent);
  assert.equal(sti, `${vindu.dataDir}/no.tarnelo.brakvo/brakvo.db`);
  assert.equal(await page.title(), 'Brakvo');
  // The key came by the injected script, never in the address.
  assert.equal(new URL(page.url()).hash, '');
  assert.equal(await page.evaluate(() => typeof window.__BRAKVO_NOKKEL__), 'string');
});

test('a _blank link goes to the system opener and the window stays on the app', async () => {
  const foer = page.url();
  await page.evaluate(() => {
    const a = document.createElement('a');
    a.href = 'https://example.org/hjelp';
    a.target = '_blank';
    a.textContent = 'hjelp';
    a.id = 'ekstern';
    document.body.append(a);
  });
  await page.click('#ekstern');
  const slutt = Date.now() + 10000;
  while (!vindu.stderr().includes('opener: url https://example.org/hjelp') && Date.now() < slutt)
    await new Promise((r) => setTimeout(r, 100));
  assert.match(vindu.stderr(), /opener: url https:\/\/example\.org\/hjelp/);
  assert.equal(page.url(), foer);
});
