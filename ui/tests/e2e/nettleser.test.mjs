// The browser mode as a person meets it: `brakvo --serve` with no dialog answers behind it, driven
// in a real browser. A save becomes the browser's download with a message saying so; an open is the
// browser's own file picker, whose bytes reach the core as the file the owner picked.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { poster } from './support/bok.mjs';
import { nySide } from './support/side.mjs';
import { startOkt } from './support/okt.mjs';

let okt;
let app;
let browser;
before(async () => {
  // An empty answer file name: no scripted dialogs, the browser's own.
  okt = await startOkt({ env: { BRAKVO_DIALOGSVAR: '', BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
  ({ app, browser } = okt);
});
after(() => okt?.stopp());

const HOVEDBOK =
  'Konto;Bilag;Dato;Beskrivelse;Beløp (NOK)\n' +
  '1920;1;15.01.2026;Salg;1000,00\n' +
  '3000;1;15.01.2026;Salg;-1000,00\n';

async function aapne() {
  const page = await nySide(browser, { acceptDownloads: true });
  await page.goto(app.url);
  return page;
}

test('a save in the browser is a download of the file the core wrote, with a message', async () => {
  await poster(app, '2026-01-12', 'Salg', [
    [1920, '1250', '0', 0],
    [3000, '0', '1250', 0],
  ]);
  const page = await aapne();
  await page.getByRole('button', { name: 'Rapporter' }).click();
  await page.getByText('Resultatregnskap 2026').waitFor();
  const [nedlasting] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Eksporter Excel' }).click(),
  ]);
  assert.match(nedlasting.suggestedFilename(), /^Regnskap-2026-.*\.xlsx$/);
  assert.equal(
    readFileSync(await nedlasting.path())
      .subarray(0, 2)
      .toString(),
    'PK',
  );
  await page
    .getByRole('status')
    .filter({
      hasText: `Nettleseren har ingen lagringsdialog, så filen ble lastet ned som «${nedlasting.suggestedFilename()}».`,
    })
    .waitFor();
  page.sjekkFeil();
});

test("an import in the browser reads the file picked in the browser's own picker", async () => {
  const page = await aapne();
  await page.getByRole('button', { name: 'Innstillinger' }).click();
  await page.getByRole('button', { name: 'Data & Backup', exact: true }).click();
  await page.getByRole('button', { name: 'Importer CSV...' }).click();
  const [velger] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.getByRole('button', { name: 'Velg fil...' }).click(),
  ]);
  await velger.setFiles({ name: 'hovedbok.csv', mimeType: 'text/csv', buffer: Buffer.from(HOVEDBOK) });
  await page.getByTestId('flis-Bilag').getByText('1').waitFor();
  await page.getByText(/hovedbok\.csv$/).waitFor();
  await page.getByRole('button', { name: 'Importer 1 bilag' }).click();
  await page.getByText('Import fullført!').waitFor();
  const bilag = await app.invoke('bilagDb.alle');
  assert.ok(bilag.some((b) => b.dato === '2026-01-15'));
  page.sjekkFeil();
});
