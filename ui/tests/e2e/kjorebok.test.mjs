// The driving log in a real browser against `brakvo --serve` with a fixed clock and a stand-in for
// Google Maps: a trip logged with a suggested address and the distance looked up from the
// addresses, posted with the year's other trips, and the journal showing the voucher.
// Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startKart } from './support/kart.mjs';
import { sql } from './support/database.mjs';
import { ventPaaVerdi } from './support/felt.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

const NOKKEL = 'AIzaE2eEgenNokkel';
const kr = (tekst) => tekst.replace(/ /g, '\u00a0');

describe('the driving log', () => {
  let app;
  let kart;
  let okt;
  let browser;
  let page;
  const feil = [];
  const spurt = [];

  before(async () => {
    kart = await startKart();
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-15T10:00:00.000Z', BRAKVO_GOOGLE_MAPS_URL: kart.url } });
    ({ app, browser } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => {
      spurt.push(d.message());
      void d.accept();
    });
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","bokforing","kjorebok"]'`);
    sql(app, `UPDATE firma SET google_maps_api_key = '${NOKKEL}'`);
    await page.reload();
  });
  after(async () => {
    await okt?.stopp();
    await kart?.stop();
  });

  const seksjon = (id) => page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();

  test('a trip is logged with a suggested address and a looked-up distance, then posted', async () => {
    await seksjon('kjorebok');
    await page.getByText('Ingen kjøringer registrert i 2026').waitFor();
    await page.getByRole('button', { name: 'Ny kjøring' }).click();
    const d = page.getByRole('dialog', { name: 'Ny kjøring' });
    // Today comes from the core once the dialog is open.
    await ventPaaVerdi(d.getByLabel('Dato', { exact: true }), '2026-03-15');

    await d.getByPlaceholder('F.eks. Oslo sentrum').fill('Storg');
    await d.getByRole('option', { name: 'Storgata 1, Oslo, Norge' }).click();
    assert.equal(await d.getByPlaceholder('F.eks. Oslo sentrum').inputValue(), 'Storgata 1, Oslo, Norge');
    await d.getByPlaceholder('F.eks. Bergen').fill('Bryggen, Bergen');
    await d.getByRole('button', { name: 'Beregn km fra adressene' }).click();
    await page.waitForFunction(() => document.querySelector('input[placeholder="0"]')?.value === '463,2');
    await d.getByTestId('beregnet-fradrag').getByText(kr('1 621,20 kr')).waitFor();
    await d.getByPlaceholder('F.eks. Befaring hos kunde i Drammen').fill('Befaring hos kunde');
    await page.screenshot({ path: join(skjermbilder, 'kjorebok-ny.png') });
    await d.getByRole('button', { name: 'Lagre kjøring' }).click();
    await d.waitFor({ state: 'detached' });

    const kort = page.getByTestId('kjoring-kort');
    await kort.getByText('Ikke bokført').waitFor();
    await kort.getByText('463 km · Sats 3,50 kr/km · Befaring hos kunde').waitFor();
    const sporsmaal = kart.kall.filter((k) => k.sti === '/maps/api/distancematrix/json');
    assert.deepEqual(
      sporsmaal.map((k) => [k.parametre.origins, k.parametre.destinations, k.parametre.key]),
      [['Storgata 1, Oslo, Norge', 'Bryggen, Bergen', NOKKEL]],
    );
    assert.equal(sql(app, "SELECT km FROM kjorebok_rute_cache WHERE til = 'Bryggen, Bergen'"), '463.2');

    await page.getByRole('button', { name: `Bokfør 1 (${kr('1 621,20 kr')})` }).click();
    await page.getByText('✓ Bokført 1 kjøring som bilag 1-2026').waitFor();
    assert.equal(spurt.at(-1), `Bokfør 1 kjøring som ett samlebilag for ${kr('1 621,20 kr')}?`);
    await kort.getByText('Bokført', { exact: true }).waitFor();
    assert.equal(await page.getByRole('button', { name: /^Bokfør \d/ }).count(), 0);
    await page.screenshot({ path: join(skjermbilder, 'kjorebok-liste.png') });
    assert.equal(await page.content().then((html) => html.includes(NOKKEL)), false, 'the key never reaches the page');
  });

  test('the journal shows the voucher', async () => {
    await seksjon('bokforing');
    await page
      .getByTestId('bilag-rad')
      .filter({ has: page.getByText('Kjørebok 2026: 463 km × statens sats', { exact: true }) })
      .first()
      .waitFor();
    assert.equal(
      sql(
        app,
        "SELECT group_concat(x, ' ') FROM (SELECT k.nummer || ':' || l.debet || '/' || l.kredit AS x" +
          ' FROM bilagslinje l JOIN konto k ON k.id = l.konto_id ORDER BY l.id)',
      ),
      '7140:1621.2/0 2060:0/1621.2',
    );
    await page.screenshot({ path: join(skjermbilder, 'kjorebok-journal.png') });
    assert.deepEqual(feil, []);
  });
});
