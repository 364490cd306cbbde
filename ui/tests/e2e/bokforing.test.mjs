// The voucher journal in a real browser against `brakvo --serve`: a posted voucher with its
// receipt, the refusal of an unbalanced one, reversal, the trash, a private withdrawal and the
// chart of accounts. Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { sql } from './support/database.mjs';
import { velgKonto } from './support/felt.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

// A 1×1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
  'base64',
);

describe('the voucher journal', () => {
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];
  const dialoger = [];

  before(async () => {
    okt = await startOkt();
    ({ app, browser } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    // Every question is answered yes; the texts are kept to check.
    page.on('dialog', (d) => {
      dialoger.push(d.message());
      void d.accept();
    });
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","bokforing","kontoplan"]'`);
    await page.reload();
    await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
    await page.getByText('Ingen bilag enda').waitFor();
  });
  after(() => okt?.stopp());

  const dialog = (navn) => page.getByRole('dialog', { name: navn });

  async function fyllBilag(beskrivelse, debetKonto, debet, kreditKonto, kredit) {
    await page.getByRole('button', { name: 'Nytt bilag' }).click();
    const d = dialog('Nytt bilag');
    await d.getByPlaceholder(/^F\.eks\./).fill(beskrivelse);
    const rader = d.locator('.linjetabell tbody tr');
    await velgKonto(rader.nth(0), debetKonto);
    await rader.nth(0).locator('td').nth(1).locator('input').fill(debet);
    await velgKonto(rader.nth(1), kreditKonto);
    await rader.nth(1).locator('td').nth(2).locator('input').fill(kredit);
    return d;
  }

  // A row by its exact description (a reversal's text contains the original's).
  const rad = (tekst) => page.getByTestId('bilag-rad').filter({ has: page.getByText(tekst, { exact: true }) });

  test('a balanced voucher with its receipt is posted and listed', async () => {
    const d = await fyllBilag('Verktøy fra Maxbo', 6500, '125', 1920, '125,00');
    await d
      .getByTestId('kvittering-velger')
      .setInputFiles({ name: 'kvittering.png', mimeType: 'image/png', buffer: PNG });
    await d.getByText('Kvittering vedlagt:').waitFor();
    await d.getByTestId('sum-kredit').filter({ hasText: '125,00' }).waitFor();
    await page.screenshot({ path: join(skjermbilder, 'nytt-bilag.png') });
    await d.getByRole('button', { name: 'Poster bilag' }).click();
    await d.waitFor({ state: 'detached' });

    await rad('Verktøy fra Maxbo').getByText('1 vedlegg').waitFor();
    assert.match(await rad('Verktøy fra Maxbo').textContent(), /Postert/);
    assert.equal(sql(app, "SELECT mime_type || ' ' || filnavn FROM vedlegg"), 'image/png kvittering.png');
    await page.screenshot({ path: join(skjermbilder, 'bokforing-journal.png') });
  });

  test('an unbalanced voucher cannot be posted, and the core refuses it too', async () => {
    const d = await fyllBilag('Ubalansert', 6500, '100', 1920, '90');
    await d.getByText('Differanse: 10,00').waitFor();
    assert.equal(await d.getByRole('button', { name: 'Poster bilag' }).isDisabled(), true);
    await d.getByRole('button', { name: 'Avbryt' }).click();
    const svar = await fetch(`${app.origin}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Brakvo-Key': app.key },
      body: JSON.stringify({
        cmd: 'bilagsskjema.lagre',
        args: {
          skjema: {
            dato: '2026-03-15',
            beskrivelse: 'x',
            postert: true,
            linjer: [
              { kontoId: 1, debet: '100' },
              { kontoId: 2, kredit: '90' },
            ],
          },
        },
      }),
    });
    assert.equal((await svar.json()).feil, 'Bilaget må balansere før du kan postere det.');
    assert.equal(sql(app, 'SELECT count(*) FROM bilag'), '1');
  });

  test('the detail shows lines and receipt, and reverses the voucher', async () => {
    await rad('Verktøy fra Maxbo').click();
    const nummer = sql(app, "SELECT nummer FROM bilag WHERE beskrivelse = 'Verktøy fra Maxbo'");
    const d = dialog(`Bilag ${nummer}`);
    await d.getByText('6500 Verktøy og utstyr (under 30 000)').waitFor();
    await d.locator('.vedlegg-flis img').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'bilag-detalj.png') });
    await d.getByRole('button', { name: 'Reverser bilag' }).click();
    await d.waitFor({ state: 'detached' });
    const [sekvens, aar] = nummer.split('-');
    const nytt = `${Number(sekvens) + 1}-${aar}`;
    assert.ok(dialoger.includes(`✓ Reverseringsbilag ${nytt} opprettet.`), dialoger.join(' | '));
    await page.getByTestId('bilag-rad').filter({ hasText: nytt }).waitFor();
    assert.equal(sql(app, `SELECT reversering_av FROM bilag WHERE nummer = '${nytt}'`), nummer);
  });

  test('a posted voucher is not trashed; a draft goes to the trash, comes back, and is emptied', async () => {
    // The posted row's trash button is off, with the reason as its title.
    const postertSlett = rad('Verktøy fra Maxbo').getByRole('button', { name: 'Slett bilag' });
    assert.equal(await postertSlett.isDisabled(), true);
    assert.equal(await postertSlett.getAttribute('title'), 'Posterte bilag kan ikke slettes — bruk Reverser');
    assert.equal(sql(app, 'SELECT count(*) FROM bilag WHERE slettet_tidspunkt IS NOT NULL'), '0');

    const d = await fyllBilag('Kladd til papirkurven', 6500, '50', 1920, '40');
    await d.getByRole('button', { name: 'Lagre kladd' }).click();
    await d.waitFor({ state: 'detached' });
    await rad('Kladd til papirkurven').getByText('Kladd', { exact: true }).waitFor();
    await rad('Kladd til papirkurven').getByRole('button', { name: 'Slett bilag' }).click();
    assert.match(dialoger.at(-1), /til papirkurven\?\n\nKladd til papirkurven\n\nDu kan gjenopprette/);
    await page.getByRole('button', { name: 'Papirkurv (1)' }).click();
    const kurv = dialog('Papirkurv');
    await kurv.getByTestId('papirkurv-rad').filter({ hasText: '50,00' }).waitFor();
    await kurv.getByRole('button', { name: 'Gjenopprett' }).click();
    await kurv.getByText('Papirkurven er tom').waitFor();
    await kurv.getByRole('button', { name: 'Lukk' }).click();
    await rad('Kladd til papirkurven').waitFor();

    await rad('Kladd til papirkurven').getByRole('button', { name: 'Slett bilag' }).click();
    await page.getByRole('button', { name: 'Papirkurv (1)' }).click();
    await kurv.getByRole('button', { name: 'Tøm papirkurv (1 bilag)' }).click();
    const slett = kurv.locator('.bekreft-boks').getByRole('button', { name: 'Slett permanent' });
    await kurv.getByPlaceholder('Skriv: TØM PAPIRKURV').fill('tøm papirkurv');
    assert.equal(await slett.isDisabled(), true);
    await kurv.getByPlaceholder('Skriv: TØM PAPIRKURV').fill('TØM PAPIRKURV');
    await page.screenshot({ path: join(skjermbilder, 'papirkurv.png') });
    await slett.click();
    await kurv.getByText('Papirkurven er tom').waitFor();
    await kurv.getByRole('button', { name: 'Lukk' }).click();
    assert.equal(sql(app, "SELECT count(*) FROM bilag WHERE beskrivelse = 'Kladd til papirkurven'"), '0');
  });

  test('a private withdrawal posts 2060 against the bank', async () => {
    await page.getByRole('button', { name: 'Privatuttak / -innskudd' }).click();
    const d = dialog('Privatuttak / Privatinnskudd');
    const bokfor = d.getByRole('button', { name: 'Bokfør' });
    assert.equal(await bokfor.isDisabled(), true);
    await d.getByPlaceholder('0,00').fill('1000');
    await d.getByText('Husk å flytte pengene i nettbanken!').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'privatuttak.png') });
    await bokfor.click();
    await d.waitFor({ state: 'detached' });
    const r = rad('Privatuttak fra Bankinnskudd, driftskonto');
    await r.getByLabel('Penger ut').waitFor();
    assert.match(await r.textContent(), /−1\s000,00/);
  });

  test('the chart of accounts activates an account', async () => {
    await page.locator('nav.sidemeny button[data-seksjon="kontoplan"]').click();
    await page.getByTestId('antall-kontoer').filter({ hasText: 'av 55 kontoer' }).waitFor();
    await page.getByLabel('Vis kun aktive').uncheck();
    await page.getByPlaceholder('Søk konto...').fill('27');
    await page.getByTestId('antall-kontoer').filter({ hasText: '7 av 55 kontoer' }).waitFor();
    await page.getByPlaceholder('Søk konto...').fill('');
    const kontanter = page.getByTestId('konto-1900');
    assert.equal(await kontanter.getByRole('checkbox').isChecked(), false);
    await kontanter.getByRole('checkbox').click();
    // The box flips once the core has stored the change.
    await page.waitForFunction(() => document.querySelector('[data-testid="konto-1900"] input').checked);
    await page.screenshot({ path: join(skjermbilder, 'kontoplan.png') });
    assert.equal(sql(app, 'SELECT aktiv FROM konto WHERE nummer = 1900'), '1');
    assert.deepEqual(feil, []);
  });
});
