// The voucher form's VAT in the real window (Qt WebEngine under a virtual display): a receipt of
// 1 250 kr typed in on a cost account against the bank shows each line's VAT code and the proposed
// 2710 line of 250 kr, and the voucher posted with it carries those codes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { sql } from './support/database.mjs';
import { startVindu } from './support/vindu.mjs';

let vindu;
let page;

before(async () => {
  vindu = await startVindu();
  page = await vindu.side();
  await page.waitForSelector('nav.sidemeny', { timeout: 30000 });
});
after(async () => {
  await vindu?.stop();
});

const rad = (n) => `[role="dialog"] .linjetabell tbody tr:nth-child(${n})`;
const koder = () => page.$$eval(`[role="dialog"] select.mva-kode-valg`, (v) => v.map((s) => s.value));

// Picks the account in a line's picker as the owner does: typing its number and taking the hit.
async function velgKonto(n, nummer) {
  await page.click(`${rad(n)} .kontovelger input`);
  await page.type(`${rad(n)} .kontovelger input`, String(nummer));
  await page.waitForSelector(`${rad(n)} .kontovelger-nr::-p-text(${nummer})`);
  await page.keyboard.press('Enter');
  await page.waitForFunction(
    (sel, nr) => document.querySelector(sel)?.value.startsWith(`${nr} `),
    {},
    `${rad(n)} .kontovelger input`,
    nummer,
  );
}

test('a receipt of 1 250 kr on a cost account is proposed as 1 000 with 250 on 2710', async () => {
  await page.click('button::-p-text(Nytt bilag)');
  await page.waitForSelector('[role="dialog"] .linjetabell');
  await page.type('[role="dialog"] input[placeholder^="F.eks."]', 'Verktøy fra Maxbo');
  await velgKonto(1, 6500);
  await page.type(`${rad(1)} td:nth-child(2) input`, '1250');
  await velgKonto(2, 1920);
  await page.type(`${rad(2)} td:nth-child(3) input`, '1250');

  // Each line shows its code: the tools account's input 25 %, none on the bank.
  const forslag = await page.waitForSelector('[data-testid="mva-forslag"]');
  const tekst = (await forslag.evaluate((e) => e.textContent)).replace(/\u00a0/g, ' ');
  assert.match(tekst, /2710 Inngående MVA, høy sats debet 250,00 kr, linje 1 blir 1 000,00 kr/);
  assert.deepEqual(await koder(), ['1', '0']);
  assert.match(
    await page.$eval('[data-testid="mva-avvik"]', (e) => e.textContent),
    /MVA-kodene på linjene gir −312,50.kr i MVA, MVA-kontoene 0,00.kr/,
  );

  await page.click('button::-p-text(Legg til MVA-linje)');
  await page.waitForFunction(
    (sel) => document.querySelectorAll(sel).length === 3,
    {},
    `${rad(1)}, ${rad(2)}, ${rad(3)}`,
  );
  await page.waitForFunction(
    (sel) => document.querySelector(sel)?.value.startsWith('2710 '),
    {},
    `${rad(2)} .kontovelger input`,
  );
  assert.deepEqual(await koder(), ['1', '0', '0']);
  await page.waitForFunction(() => !document.querySelector('[data-testid="mva-avvik"]'));

  await page.waitForFunction(() => !document.querySelector('button.btn-primary:disabled'));
  await page.click('button::-p-text(Poster bilag)');
  await page.waitForFunction(() => !document.querySelector('[role="dialog"] .linjetabell'));
  assert.equal(
    sql(
      vindu.dataDir,
      `SELECT group_concat(k.nummer || ' ' || l.debet || ' ' || l.kredit || ' ' || l.mva_kode, '; ')
       FROM bilagslinje l JOIN konto k ON k.id = l.konto_id`,
    ),
    '6500 1000 0 1; 2710 250 0 0; 1920 0 1250 0',
  );
});
