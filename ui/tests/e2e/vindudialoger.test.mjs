// The window's own dialogs under an English desktop (LANG=en_US.UTF-8): the file dialog and the
// yes/no box speak Norwegian, the file dialog opens in the owner's home and then in the folder
// last used, and the yes/no box keeps the safe choice as its default with the confirming key on
// its button. The window writes what each dialog shows (BRAKVO_DIALOGLOGG); Escape closes it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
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

/** The next dialog the window shows after `antall` earlier ones, as it described it. */
async function nesteDialog(antall) {
  // Only whole lines: a piece of output can end inside one.
  const linje = await ventPaaUtdata(vindu, (ut) => (ut.match(/^qt-dialog: .*(?=\n)/gm) ?? [])[antall]);
  return JSON.parse(linje.slice('qt-dialog: '.length));
}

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

const ENGELSK = ['Open', 'Cancel', 'Save', 'Look in:', 'File name:', 'Files of type:'];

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
