// The window's own dialogs under an English desktop (LANG=en_US.UTF-8): the file dialogs and the
// yes/no box speak Bokmål (neither English nor Qt's Nynorsk), list dates and sizes the Norwegian
// way, the file dialog opens in the owner's home and then in the folder last used, and the yes/no
// box keeps the safe choice as its default with the confirming key on its button. The window
// writes what each dialog shows (BRAKVO_DIALOGLOGG); Escape closes it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startVindu } from './support/vindu.mjs';

let vindu;
let page;

before(async () => {
  const engelsk = { LANG: 'en_US.UTF-8', LC_ALL: 'en_US.UTF-8', LANGUAGE: 'en_US' };
  vindu = await startVindu({ env: { BRAKVO_DIALOGLOGG: '1', ...engelsk } });
  page = await vindu.side();
});
after(async () => {
  await vindu?.stop();
});

const dialogLinjer = (merke) => new RegExp(`^${merke}: .*(?=\\n)`, 'gm');
const antallLinjer = (merke) => (vindu.stderr().match(dialogLinjer(merke)) ?? []).length;

/** The next line `merke` the window writes after `antall` earlier ones, as JSON. */
async function nesteLinje(merke, antall) {
  // Only whole lines: a piece of output can end inside one.
  const linje = await ventPaaUtdata(vindu, (ut) => (ut.match(dialogLinjer(merke)) ?? [])[antall]);
  return JSON.parse(linje.slice(merke.length + 2));
}
const nesteDialog = (antall) => nesteLinje('qt-dialog', antall);

const trykk = (tast) =>
  execFileSync('xdotool', ['key', tast], { env: { ...process.env, DISPLAY: vindu.display }, encoding: 'utf8' });

// A bridge call from the page, left running while its dialog is open.
const start = (cmd, args) =>
  page.evaluate(
    (c, a) => {
      window.__svar = fetch('/ipc', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Brakvo-Key': window.__BRAKVO_NOKKEL__ },
        body: JSON.stringify({ cmd: c, args: a }),
      }).then((s) => s.json());
    },
    cmd,
    args,
  );
const svar = () => page.evaluate(() => window.__svar);

const ENGELSK = ['Open', 'Cancel', 'Save', 'Look in:', 'File name:', 'Files of type:', 'Save As'];
const NYNORSK = ['Opna', 'Lagra', 'Lagra som', 'Leit i:', 'Filnamn:', 'Filer av typen:', 'Storleik', 'Sist endra'];
// A mnemonic's "&" is not what the owner reads.
const utenMnemonikk = (tekster) => tekster.map((t) => t.replace(/&(?=\S)/g, ''));

test('the file dialog is in Norwegian and opens in the home folder', async () => {
  await start('plugin:dialog|open', { filters: [{ name: 'CSV', extensions: ['csv'] }] });
  const d = await nesteDialog(0);
  trykk('Escape');
  assert.equal(await svar(), null);
  assert.ok(d.knapper.includes('Avbryt'), JSON.stringify(d));
  for (const ord of ENGELSK) {
    assert.ok(!d.knapper.includes(ord) && !d.etiketter.includes(ord), `${ord} i ${JSON.stringify(d)}`);
  }
  assert.notEqual(d.tittel, 'Open');
  assert.equal(d.mappe, vindu.dataDir);
});

test('the yes/no box defaults to the safe choice and names the key that confirms', async () => {
  const antall = (vindu.stderr().match(/^qt-dialog: /gm) ?? []).length;
  const ja = page.evaluate(() => window.confirm('Slette bilaget?'));
  const d = await nesteDialog(antall);
  trykk('Escape');
  assert.equal(await ja, false);
  assert.deepEqual([...d.knapper].sort(), ['&OK (Alt+O)', 'Avbryt (Esc)']);
  assert.equal(d.standard, 'Avbryt (Esc)');
});

// Open and save, as the page asks for them without a title of its own.
const FILDIALOGER = [
  { navn: 'open', cmd: 'plugin:dialog|open', tittel: 'Åpne', knapp: 'Åpne' },
  { navn: 'save', cmd: 'plugin:dialog|save', tittel: 'Lagre som', knapp: 'Lagre' },
];

for (const { navn, cmd, tittel, knapp } of FILDIALOGER) {
  test(`the ${navn} dialog reads in Bokmål, with Norwegian dates and sizes in its list`, async () => {
    const fil = join(vindu.dataDir, `kvittering-${navn}.pdf`);
    writeFileSync(fil, Buffer.alloc(1536));
    const endret = new Date(2025, 3, 2, 13, 5); // local time, as the dialog shows it
    utimesSync(fil, endret, endret);
    const [dialoger, lister] = [antallLinjer('qt-dialog'), antallLinjer('qt-dialog-filer')];

    await start(cmd, { defaultPath: vindu.dataDir, filters: [{ name: 'PDF', extensions: ['pdf'] }] });
    const d = await nesteDialog(dialoger);
    const liste = await nesteLinje('qt-dialog-filer', lister);
    trykk('Escape');
    assert.equal(await svar(), null);

    const tekster = utenMnemonikk([...d.knapper, ...d.etiketter]);
    assert.equal(d.tittel, tittel);
    for (const ord of [knapp, 'Avbryt', 'Søk i:', 'Filnavn:', 'Filtype:']) {
      assert.ok(tekster.includes(ord), `${ord} mangler i ${JSON.stringify(d)}`);
    }
    for (const ord of [...ENGELSK, ...NYNORSK]) {
      assert.ok(!tekster.includes(ord) && d.tittel !== ord, `${ord} i ${JSON.stringify(d)}`);
    }
    assert.deepEqual(liste.kolonner, ['Navn', 'Størrelse', 'Type', 'Sist endret']);
    const rad = liste.rader.find((r) => r[0] === `kvittering-${navn}.pdf`);
    assert.ok(rad, JSON.stringify(liste));
    assert.equal(rad[1], '1,5 kB');
    assert.equal(rad[3], '02.04.2025 13:05');
  });
}

test("the page's own file field opens the same Bokmål dialog, filtered by what it accepts", async () => {
  const antall = antallLinjer('qt-dialog');
  await page.evaluate(() => {
    const felt = document.createElement('input');
    felt.type = 'file';
    felt.accept = '.csv,application/pdf';
    felt.id = 'testfelt';
    document.body.append(felt);
  });
  // A file field opens only on a real click.
  const felt = await page.$('#testfelt');
  await felt.click();
  const d = await nesteDialog(antall);
  trykk('Escape');
  await page.evaluate(() => document.getElementById('testfelt').remove());
  assert.equal(d.tittel, 'Åpne');
  const tekster = utenMnemonikk([...d.knapper, ...d.etiketter]);
  assert.ok(tekster.includes('Avbryt') && tekster.includes('Filnavn:'), JSON.stringify(d));
  assert.ok(
    d.filtre?.some((f) => f.startsWith('Godtatte filtyper (') && f.includes('*.csv') && f.includes('*.pdf')),
    JSON.stringify(d),
  );
});
