// The ledger tab on an account of thousands of lines in a real browser: only the rows in view are
// drawn, scrolling on asks for each next page once (the one the core has read ahead), a date and
// the last page are one step away, and every line drawn carries the figures SQL gives over the
// same file. Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { kontoId } from './support/bok.mjs';
import { sql } from './support/database.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

const ANTALL = 3000;
const RADHOYDE = 32;
let okt;
let app;
let browser;
let bank;

before(async () => {
  okt = await startOkt({ env: { BRAKVO_NOW: '2026-12-20T12:00:00.000Z' } });
  ({ app, browser } = okt);
  bank = await kontoId(app, 1920);
  const salg = await kontoId(app, 3000);
  // Entered out of date order, several on a day, in øre that add up unevenly; a draft among them.
  sql(
    app,
    `BEGIN;
     WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${ANTALL})
     INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
     SELECT i || '-2026', i, 2026, date('2026-01-01', '+' || ((i * 37) % 365) || ' days'), 'Salg ' || i, i % 500 != 7,
            '2026-01-01T00:00:00.000Z'
     FROM n;
     INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
       SELECT id, ${bank}, (id * 13 % 997) || '.' || (id % 100), '0', 'Inn ' || id FROM bilag;
     INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
       SELECT id, ${salg}, '0', (id * 13 % 997) || '.' || (id % 100), 'Salg' FROM bilag;
     COMMIT;`,
  );
});

after(() => okt?.stopp());

// The account's counted lines in ledger order with the balance after each, by SQL over the file.
function fasit() {
  const ut = sql(
    app,
    `SELECT b.nummer || '|' || b.dato || '|' ||
            printf('%.2f', sum(CAST(bl.debet AS REAL) - CAST(bl.kredit AS REAL))
              OVER (ORDER BY b.dato, b.sekvensnummer, b.id, bl.id))
     FROM bilag b JOIN bilagslinje bl ON bl.bilag_id = b.id
     WHERE bl.konto_id = ${bank} AND b.regnskapsaar = 2026 AND b.postert = 1 AND b.slettet_tidspunkt IS NULL
     ORDER BY b.dato, b.sekvensnummer, b.id, bl.id`,
  );
  return ut.split('\n').map((l) => {
    const [nummer, dato, saldo] = l.split('|');
    return { nummer, dato, saldo };
  });
}

// "1 234,50 kr" as the core's decimal text.
const somTall = (tekst) => Number(tekst.replace(/[^\d,-]/g, '').replace(',', '.')).toFixed(2);

test('a long ledger: rows in view only, each next page asked once, a date and the last page one step away', async () => {
  const linjer = fasit();
  assert.equal(linjer.length, ANTALL - ANTALL / 500);
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  const sider = [];
  page.on('request', (r) => {
    if (!r.url().endsWith('/ipc')) return;
    const { cmd, args } = JSON.parse(r.postData());
    if (cmd === 'rapporter.hovedbok') sider.push(args.fra);
  });
  await page.goto(app.url);
  await page.getByRole('button', { name: 'Rapporter' }).click();
  await page.getByRole('tab', { name: 'Hovedbok' }).click();
  await page.getByRole('combobox', { name: 'Konto' }).selectOption({ label: '1920 Bankinnskudd, driftskonto' });
  const boks = page.getByTestId('hovedbok-rulle');
  const rad = (nr) => page.locator(`tr.hovedbok-rad[data-nr="${nr}"]`);
  await rad(0).waitFor();

  // A drawn row is the line of its place, with its balance.
  const sjekk = async (nr) => {
    const celler = await rad(nr).locator('td').allTextContents();
    const [aar, mnd, dag] = linjer[nr].dato.split('-');
    assert.equal(celler[0], linjer[nr].nummer, `linje ${nr}`);
    assert.equal(celler[1], `${dag}.${mnd}.${aar}`, `linje ${nr}`);
    assert.equal(somTall(celler[6]), linjer[nr].saldo, `linje ${nr}`);
  };
  const tegnet = () => page.locator('tr.hovedbok-rad').count();
  assert.ok((await tegnet()) < 60, `${await tegnet()} rader tegnet`);
  await sjekk(0);

  // Scrolled on a little at a time: each page once, in order.
  for (let nr = 150; nr <= 1050; nr += 150) {
    await boks.evaluate((el, y) => (el.scrollTop = y), nr * RADHOYDE);
    await rad(nr).waitFor();
    await sjekk(nr);
    assert.ok((await tegnet()) < 60);
  }
  assert.deepEqual(sider, [0, 200, 400, 600, 800, 1000]);

  // To a date: its first line at the top of the box, the one before it of an earlier date.
  await page.getByLabel('Gå til dato').fill('2026-07-01');
  await page.getByRole('button', { name: 'Gå', exact: true }).click();
  const forste = linjer.findIndex((l) => l.dato >= '2026-07-01');
  await rad(forste).waitFor();
  await sjekk(forste);
  assert.ok(linjer[forste - 1].dato < '2026-07-01');
  assert.equal(await boks.evaluate((el) => el.scrollTop), forste * RADHOYDE);
  await page.screenshot({ path: join(skjermbilder, 'hovedbok-dato.png') });

  // The last page: the year's last line ends on the closing balance.
  await page.getByRole('button', { name: 'Siste side' }).click();
  const siste = linjer.length - 1;
  await rad(siste).waitFor();
  await sjekk(siste);
  const utgaaende = await page.locator('.rapport-saldoer .rapport-fet .rapport-tall').textContent();
  assert.equal(somTall(utgaaende), linjer[siste].saldo);
  assert.ok(await rad(siste).isVisible());
  await page.screenshot({ path: join(skjermbilder, 'hovedbok-siste.png') });
  assert.deepEqual(feil, []);
});
