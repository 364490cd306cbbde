// The VAT report end to end: a sale and a purchase posted through the bridge, the term's figures
// on the report screen, and the VAT-return XML saved through the (scripted) save dialog.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { postSalgOgKjop } from './support/eksempelbilag.mjs';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startOkt } from './support/okt.mjs';

const skjema = resolve(
  dirname(fileURLToPath(import.meta.url)),
  '../../../tests/formats/mva/golden/no.skatteetaten.fastsetting.avgift.mva.skattemeldingformerverdiavgift.v1.0.xsd',
);

let okt;
let app;
let browser;
let xmlSti;

before(async () => {
  okt = await startOkt((mappe) => {
    xmlSti = join(mappe, 'valgt-mva.xml');
    return { svar: { lagre: xmlSti } };
  });
  ({ app, browser } = okt);
});

after(() => okt?.stopp());

test('a posted sale and purchase show on the VAT report, and the saved XML is the valid return', async () => {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  // The start-up seeding created the company, the settings and the chart: make the company
  // VAT-registered and skip the onboarding wizard.
  const firma = await app.invoke('firmaDb.hent');
  await app.invoke('firmaDb.oppdater', {
    id: firma.id,
    endring: { organisasjonsnummer: '974760673', mvaRegistrert: true },
  });
  const konfig = await app.invoke('konfigurasjonDb.hent');
  await app.invoke('konfigurasjonDb.markerOnboardingFullfort', { id: konfig.id });

  await postSalgOgKjop(app);

  await page.reload();
  await page.getByRole('button', { name: 'MVA-melding' }).click();
  const aar = page.getByRole('spinbutton');
  await aar.fill('2026');
  await page.getByText('Detaljert').waitFor();
  await page.getByRole('combobox').selectOption({ label: '1. termin (jan-feb)' });
  // The figures shown before stay until the answer for the year and term chosen has come.
  await page
    .locator('.mva-tallkort')
    .filter({ hasText: /Utgående MVA\s*250,00/ })
    .waitFor();

  assert.equal(await page.locator('.mva-periode').textContent(), 'Periode: 01.01.2026 – 28.02.2026 · Frist: 10. april');
  const kort = await page.locator('.mva-tallkort').allTextContents();
  const rent = (s) => s.replace(/\s+/g, ' ');
  assert.deepEqual(kort.map(rent), [
    'Utgående MVA250,00 krMVA på salg',
    'Inngående MVA100,00 krMVA på innkjøp',
    'Å betale150,00 krSkylder Skatteetaten',
  ]);
  assert.match(rent(await page.locator('.mva-tabell').first().textContent()), /2700 Utgående MVA, høy sats250,00 kr/);
  assert.match(rent(await page.locator('.mva-tabell').nth(1).textContent()), /Total omsetning1 000,00 kr/);

  await page.getByRole('button', { name: 'Eksporter XML for Altinn' }).click();
  const status = page.getByRole('status');
  await status.waitFor();
  assert.equal(
    await status.textContent(),
    '✓ MVA-melding eksportert (2 bilag, 2 MVA-linjer). Last opp filen i Altinn.',
  );

  assert.ok(existsSync(xmlSti));
  const xml = readFileSync(xmlSti, 'utf8');
  assert.match(xml, /<fastsattMerverdiavgift>150<\/fastsattMerverdiavgift>/);
  assert.match(xml, /<organisasjonsnummer>974760673<\/organisasjonsnummer>/);
  // The deduction carries neither basis nor rate; the sale carries both.
  assert.match(
    xml,
    /<mvaKode>1<\/mvaKode>\s*<mvaKodeRegnskapsystem>[^<]*<\/mvaKodeRegnskapsystem>\s*<merverdiavgift>-100<\/merverdiavgift>/,
  );
  assert.match(
    xml,
    /<mvaKode>3<\/mvaKode>\s*<mvaKodeRegnskapsystem>[^<]*<\/mvaKodeRegnskapsystem>\s*<grunnlag>1000<\/grunnlag>\s*<sats>25<\/sats>\s*<merverdiavgift>250<\/merverdiavgift>/,
  );
  execFileSync('xmllint', ['--noout', '--schema', skjema, xmlSti], { stdio: 'pipe' });
  // The log has a pipe of its own: its line can reach the test after the page has the answer.
  await ventPaaUtdata(app, (ut) => /mva-melding-974760673-2026-T1\.xml/.test(ut));

  // A year of five digits is not taken: the field names the years it takes and the figures stay.
  await aar.fill('20266');
  await page.getByText(/^Oppgi et år fra \d{4} til \d{4}\.$/).waitFor();
  assert.equal(await page.locator('.mva-periode').textContent(), 'Periode: 01.01.2026 – 28.02.2026 · Frist: 10. april');
  assert.equal(await page.getByRole('alert').count(), 0);
  assert.deepEqual(feil, []);
});
