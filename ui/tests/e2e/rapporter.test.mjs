// The financial reports end to end: vouchers posted through the bridge, each report tab on the
// screen, the workbook and the SAF-T file saved through the (scripted) save dialog, and the
// liquidity forecast.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { postSalgOgKjop } from './support/eksempelbilag.mjs';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startOkt } from './support/okt.mjs';

const skjema = resolve(
  dirname(fileURLToPath(import.meta.url)),
  '../../../tests/app/golden/Norwegian_SAF-T_Financial_Schema_v_1.30.xsd',
);

let okt;
let app;
let browser;
let mappe;
let svarfil;

before(async () => {
  okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
  ({ app, browser, mappe, svarfil } = okt);
});

after(() => okt?.stopp());

const rent = (s) => s.replace(/\s+/g, ' ').trim();

test('each report tab, the workbook and the SAF-T file on a small book', async () => {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  const firma = await app.invoke('firmaDb.hent');
  await app.invoke('firmaDb.oppdater', {
    id: firma.id,
    endring: { navn: 'Fjordlys Elektro', organisasjonsnummer: '974760673' },
  });
  const konfig = await app.invoke('konfigurasjonDb.hent');
  await app.invoke('konfigurasjonDb.markerOnboardingFullfort', { id: konfig.id });

  await postSalgOgKjop(app);

  await page.reload();
  await page.getByRole('button', { name: 'Rapporter' }).click();
  await page.getByText('Resultatregnskap 2026').waitFor();
  const resultat = rent(await page.getByRole('table', { name: 'Resultatregnskap' }).textContent());
  assert.match(
    resultat,
    /Driftsinntekter3000Salgsinntekt, høy sats \(25% MVA\)1 000,00 krSum driftsinntekter1 000,00 kr/,
  );
  assert.match(resultat, /Driftsresultat600,00 kr/);
  assert.equal(rent(await page.locator('.rapport-aarsresultat').textContent()), 'Årets resultat600,00 kr');

  await page.getByRole('tab', { name: 'Balanse', exact: true }).click();
  await page.getByText('✓ Balansen stemmer (eiendeler = EK + gjeld)').waitFor();

  await page.getByRole('tab', { name: 'Saldobalanse' }).click();
  await page.getByText('Sum (5 kontoer)').waitFor();

  await page.getByRole('tab', { name: 'Hovedbok' }).click();
  await page.getByRole('combobox', { name: 'Konto' }).selectOption({ label: '1920 Bankinnskudd, driftskonto' });
  const hovedbok = page.getByRole('table', { name: 'Hovedbok' });
  await hovedbok.waitFor();
  const rader = (await hovedbok.locator('tbody tr').allTextContents()).map(rent);
  assert.equal(rader.length, 2);
  assert.match(rader[0], /^1-202612\.01\.2026Salg snekringSalg snekring1 250,00 kr1 250,00 kr$/);
  assert.match(rader[1], /^2-202603\.02\.2026Kjøp verktøyKjøp verktøy500,00 kr750,00 kr$/);

  // The workbook, through the save dialog.
  const xlsxSti = join(mappe, 'valgt.xlsx');
  writeFileSync(svarfil, JSON.stringify({ lagre: xlsxSti }));
  await page.getByRole('button', { name: 'Eksporter Excel' }).click();
  await page.getByRole('status').filter({ hasText: '✓ Lagret til valgt.xlsx' }).waitFor();
  assert.equal(readFileSync(xlsxSti).subarray(0, 2).toString(), 'PK');
  // The log has a pipe of its own: its line can reach the test after the page has the answer.
  await ventPaaUtdata(app, (ut) => /Regnskap-2026-Fjordlys Elektro-2026-03-10\.xlsx/.test(ut));

  // The SAF-T file, valid against the official schema.
  const saftSti = join(mappe, 'valgt-saft.xml');
  writeFileSync(svarfil, JSON.stringify({ lagre: saftSti }));
  await page.getByRole('button', { name: 'Eksporter SAF-T...' }).click();
  await page.getByRole('status').filter({ hasText: 'SAF-T eksportert til valgt-saft.xml.' }).waitFor();
  assert.ok(existsSync(saftSti));
  execFileSync('xmllint', ['--noout', '--nonet', '--schema', skjema, saftSti], { stdio: 'pipe' });
  assert.match(readFileSync(saftSti, 'utf8'), /<NumberOfEntries>2<\/NumberOfEntries>/);
  await ventPaaUtdata(app, (ut) => /saf-t-fjordlys-elektro-2026\.xml/.test(ut));

  // The liquidity forecast starts from the bank's balance today.
  await app.invoke('konfigurasjonDb.sikreSynlig', { id: konfig.id, seksjon: 'likviditet' });
  await page.reload();
  await page.getByRole('button', { name: 'Likviditet' }).click();
  await page.getByText('Nåværende saldo').waitFor();
  assert.match(rent(await page.locator('.likviditet-tallrad').textContent()), /Nåværende saldo750,00 kr/);
  assert.deepEqual(feil, []);
});
