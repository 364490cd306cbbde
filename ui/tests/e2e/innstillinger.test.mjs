// The settings screen in a real browser against `brakvo --serve`: each form tab saved and read
// back after a reload, the sidebar changing as soon as a section is toggled, a reset behind its
// word, and the manual update check against a loopback update server whose package is signed with
// a key of the test's own (made by minisign), which the program refuses.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startOkt } from './support/okt.mjs';

function signertPakke(mappe) {
  const kjor = (...args) => {
    const r = spawnSync('minisign', args, { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
  };
  kjor('-G', '-W', '-p', join(mappe, 'k.pub'), '-s', join(mappe, 'k.sec'));
  const pakke = join(mappe, 'brakvo_3.8.0_amd64.deb');
  writeFileSync(pakke, '!<arch>\n' + 'x'.repeat(10000));
  kjor('-S', '-W', '-s', join(mappe, 'k.sec'), '-m', pakke);
  return { pakke: readFileSync(pakke), signatur: readFileSync(`${pakke}.minisig`).toString('base64') };
}

describe('the settings screen', () => {
  let server;
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];

  before(async () => {
    okt = await startOkt(async (mappe) => {
      const { pakke, signatur } = signertPakke(mappe);
      server = createServer((req, res) => {
        if (req.url === '/last-ned/latest.json') {
          const url = `http://127.0.0.1:${server.address().port}/brakvo.deb`;
          res.setHeader('Content-Type', 'application/json');
          res.end(
            JSON.stringify({
              version: '3.8.0',
              notes: 'Raskere rapporter',
              platforms: { 'linux-x86_64': { url, signature: signatur } },
            }),
          );
        } else if (req.url === '/brakvo.deb') {
          res.end(pakke);
        } else {
          res.statusCode = 404;
          res.end();
        }
      });
      await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
      const manifest = `http://127.0.0.1:${server.address().port}/last-ned/latest.json`;
      return { env: { BRAKVO_OPPDATERING_URL: manifest, BRAKVO_NOW: '2026-12-16T10:00:00.000Z' } };
    });
    ({ app, browser } = okt);
    page = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    // The start-up check finds 3.8.0 too and opens its dialog: "Senere" closes it.
    await page.goto(app.url);
    await page.getByRole('button', { name: 'Senere' }).click();
    await page.getByRole('button', { name: 'Innstillinger' }).click();
  });

  after(async () => {
    await okt?.stopp();
    await new Promise((ok) => server?.close(ok));
  });

  const fane = (navn) => page.getByRole('button', { name: navn, exact: true }).click();
  const lagre = async () => {
    await page.getByRole('button', { name: 'Lagre endringer' }).click();
    await page.getByRole('status').filter({ hasText: 'Lagret' }).waitFor();
  };

  test('each form tab is saved and read back after a reload', async () => {
    await page.getByLabel('Firmanavn').fill('Bygg & Rør AS');
    await page.getByLabel('Telefon').fill('22 33 44 55');
    await page.getByLabel('MVA-registrert').check();
    await fane('Faktura & Profilering');
    await page.getByLabel('Tekst over linjene').fill('Takk for handelen!');
    await page.getByLabel('Fakturanummer starter på').fill('2001');
    await lagre();
    // Saving as VAT-registered shows the VAT section at once.
    await page.locator('nav[aria-label="Seksjoner"] [data-seksjon="mva"]').waitFor();

    await page.reload();
    // The run's start-up check still holds its offer, so the dialog comes back after a reload.
    await page.getByRole('button', { name: 'Senere' }).click();
    await page.getByRole('button', { name: 'Innstillinger' }).click();
    assert.equal(await page.getByLabel('Firmanavn').inputValue(), 'Bygg & Rør AS');
    assert.equal(await page.getByLabel('Telefon').inputValue(), '22 33 44 55');
    await fane('Faktura & Profilering');
    assert.equal(await page.getByLabel('Tekst over linjene').inputValue(), 'Takk for handelen!');
    assert.equal(await page.getByLabel('Fakturanummer starter på').inputValue(), '2001');

    // An emptied number keeps the stored one; another tab's later change survives a stale form.
    await page.getByLabel('Fakturanummer starter på').fill('');
    await app.invoke('firmaDb.oppdater', { id: 1, endring: { epost: 'post@bygg.no' } });
    await lagre();
    const firma = await app.invoke('firmaDb.hent');
    assert.equal(firma.epost, 'post@bygg.no');
    assert.equal((await app.invoke('konfigurasjonDb.hent')).fakturanummerStart, 2001);
  });

  test('the app set-up changes the sidebar at once', async () => {
    await fane('App-oppsett');
    const meny = page.locator('nav[aria-label="Seksjoner"] [data-seksjon="garantiarbeid"]');
    const valg = page.locator('[data-katalog="garantiarbeid"]');
    const vistFor = (await valg.getAttribute('aria-pressed')) === 'true';
    await valg.click();
    await (vistFor ? meny.waitFor({ state: 'detached' }) : meny.waitFor());
    await valg.click();
    await (vistFor ? meny.waitFor() : meny.waitFor({ state: 'detached' }));
  });

  test('a reset runs only with its word typed exactly', async () => {
    await fane('System & Avansert');
    await page.getByRole('button', { name: 'Vis', exact: true }).click();
    const rad = page.locator('[data-handling="kunder"]');
    await rad.getByRole('button', { name: 'Utfør...' }).click();
    await rad.getByPlaceholder('SLETT KUNDER').fill('slett kunder');
    assert.equal(await rad.getByRole('button', { name: 'Utfør', exact: true }).isDisabled(), true);
    await rad.getByPlaceholder('SLETT KUNDER').fill('SLETT KUNDER');
    await rad.getByRole('button', { name: 'Utfør', exact: true }).click();
    await rad.getByRole('status').filter({ hasText: '✓ 0 kunder slettet' }).waitFor();
  });

  test('the manual check offers 3.8.0, and a package signed with another key is refused', async () => {
    await fane('System & Avansert');
    await page.getByRole('button', { name: 'Sjekk nå' }).click();
    await page.getByText('v3.8.0 tilgjengelig').waitFor();
    await page.getByText('Hva er nytt:').waitFor();
    await page.getByRole('button', { name: 'Last ned og installer' }).click();
    const melding = await page.getByRole('alert').filter({ hasText: 'Ingenting ble installert' }).textContent();
    assert.equal(melding, 'Oppdateringspakken er signert med en annen nøkkel enn appens. Ingenting ble installert.');
    await page.getByRole('button', { name: 'Senere' }).click();
    assert.deepEqual(feil, []);
  });
});
