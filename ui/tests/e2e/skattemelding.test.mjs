// The tax-return guide end to end: a small year posted through the bridge, its figures on the
// screen, the næringsspesifikasjon's preview, the file saved through the (scripted) save dialog
// and valid against the year's schema, and the filing guide naming the saved file.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { poster } from './support/bok.mjs';
import { sql } from './support/database.mjs';
import { startOkt } from './support/okt.mjs';

const skjema = resolve(
  dirname(fileURLToPath(import.meta.url)),
  '../../../tests/formats/naeringsspesifikasjon/ref/naeringsspesifikasjon_v7_ekstern.xsd',
);

let okt;
let app;
let browser;
let xmlSti;

before(async () => {
  okt = await startOkt((mappe) => {
    xmlSti = join(mappe, 'min-naering.xml');
    // The guide opens on last year: the owner files 2026 in 2027.
    return { svar: { lagre: xmlSti }, env: { BRAKVO_NOW: '2027-03-01T10:00:00.000Z' } };
  });
  ({ app, browser } = okt);
});

after(() => okt?.stopp());

test('the figures, the preview and the saved næringsspesifikasjon of a year agree and the file is valid', async () => {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  const firma = await app.invoke('firmaDb.hent');
  await app.invoke('firmaDb.oppdater', {
    id: firma.id,
    endring: { navn: 'Snekker Hansen', organisasjonsnummer: '974760673', regnskapsaarStart: '2026-01-01' },
  });

  await poster(app, '2026-02-01', 'Salg', [
    [1920, '12500', '0', 0],
    [3000, '0', '10000', 3],
    [2700, '0', '2500', 0],
  ]);
  await poster(app, '2026-03-01', 'Kreditnota', [
    [3000, '2000', '0', 3],
    [2700, '500', '0', 0],
    [1920, '0', '2500', 0],
  ]);
  await poster(app, '2026-03-10', 'Husleie', [
    [6300, '4000', '0', 1],
    [2710, '1000', '0', 0],
    [1920, '0', '5000', 0],
  ]);
  await poster(app, '2026-04-01', 'Privat', [
    [2060, '3000', '0', 0],
    [1920, '0', '3000', 0],
  ]);

  sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","bokforing","skattemelding"]'`);
  await page.reload();
  await page.getByRole('button', { name: 'Skattemelding' }).click();
  // The field starts at last year: the clock says 2027.
  await page.getByText('For inntektsåret 2026').waitFor();
  await page.getByText('Årets resultat').waitFor();
  const rader = await page.locator('.skm-rad').allTextContents();
  const rent = (s) => s.replace(/\s+/g, ' ');
  assert.match(rent(rader[0]), /^9000Salgsinntekt.*8 000,00 kr$/);
  assert.match(rent(rader.find((r) => r.startsWith('9900'))), /4 000,00 kr$/);

  await page.getByLabel('Fødselsnummeret ditt').fill('01010012356');
  assert.equal(await page.getByLabel('Fødselsnummeret ditt').inputValue(), '01010012356');
  await page.getByRole('button', { name: 'Generer + forhåndsvis' }).click();
  const dialog = page.getByRole('dialog', { name: 'Næringsspesifikasjon for 2026' });
  await dialog.waitFor();
  const resultat = rent(await dialog.getByRole('region', { name: 'Resultatregnskap' }).textContent());
  assert.match(resultat, /Sum driftsinntekt8 000,00 kr/);
  assert.match(resultat, /Sum driftskostnad\u22124 000,00 kr/);
  assert.match(resultat, /Årsresultat4 000,00 kr/);
  // The private withdrawal and the input VAT keep their sign, so the two sides agree.
  const balanse = rent(await dialog.getByRole('region', { name: 'Balanse' }).textContent());
  assert.match(balanse, /Sum eiendeler2 000,00 kr/);
  assert.match(balanse, /Sum egenkapital \+ gjeld2 000,00 kr/);
  assert.doesNotMatch(balanse, /Differanse/);
  assert.match(
    rent(await dialog.textContent()),
    /urn:no:skatteetaten:fastsetting:formueinntekt:naeringsspesifikasjon:ekstern:v7/,
  );

  await dialog.getByRole('button', { name: 'Last ned XML' }).click();
  const veileder = page.getByRole('dialog', { name: 'Send til Altinn' });
  await veileder.waitFor();
  assert.ok(existsSync(xmlSti));
  const xml = readFileSync(xmlSti, 'utf8');
  execFileSync('xmllint', ['--noout', '--nonet', '--schema', skjema, xmlSti], { stdio: 'pipe' });
  assert.match(xml, /<partsreferanse>01010012356<\/partsreferanse>/);
  assert.match(xml, /<id>2060<\/id>\s*<beloep>\s*<beloep>\s*<beloep>-3000<\/beloep>/);

  // The guide walks step by step; the fifth step names the saved file.
  assert.match(await veileder.textContent(), /0 av 8 fullført/);
  for (let i = 0; i < 4; i++) await veileder.getByRole('button', { name: 'Markér som gjort' }).click();
  assert.match(await veileder.textContent(), /4 av 8 fullført/);
  assert.match(await veileder.textContent(), /Velg filen «min-naering\.xml» som du nettopp lastet ned fra Brakvo/);
  await veileder.getByRole('button', { name: 'Markér som gjort' }).click();
  await veileder.getByRole('button', { name: 'Kopier 974760673' }).waitFor();
  await veileder.getByRole('button', { name: 'Lukk veileder' }).click();
  assert.deepEqual(feil, []);
});
