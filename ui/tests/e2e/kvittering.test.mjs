// Receipts in a real browser against `brakvo --serve`: a PDF dropped on the window opens the
// voucher dialog filled in from it, is posted with its attachment and teaches the vendor's
// account; a receipt sent from a phone through a stand-in relay arrives with that account
// suggested. Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { kontoId } from './support/bok.mjs';
import { kvitteringPdf, startRele } from './support/kvittering.mjs';
import { sql } from './support/database.mjs';
import { dragInn } from './support/fildrop.mjs';
import { velgKonto, ventPaaKonto } from './support/felt.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

const REMA = [
  'Rema 1000 AS | Org.nr 123 456 789',
  'Dato 03.03.2026',
  'Melk og brød 100,00',
  'MVA 25 %: 25,00',
  'Totalt kr 125,00',
];

describe('receipts', () => {
  let app;
  let rele;
  let okt;
  let browser;
  let page;
  const feil = [];

  before(async () => {
    rele = await startRele();
    okt = await startOkt({
      env: { BRAKVO_LEVERANDOR_URL: rele.url, BRAKVO_LEVERANDOR_TOKEN: rele.token, BRAKVO_NOW: '2026-03-10T12:00:00Z' },
    });
    ({ app, browser } = okt);
    const firma = await app.invoke('firmaDb.hent');
    await app.invoke('firmaDb.oppdater', { id: firma.id, endring: { mvaRegistrert: true } });
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => void d.accept());
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","bokforing","kontoplan"]'`);
    await page.reload();
    await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
    await page.getByText('Ingen bilag enda').waitFor();
  });
  after(async () => {
    await okt?.stopp();
    await rele?.stop();
  });

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const rader = (d) => d.locator('.linjetabell tbody tr');
  // A line's account is named once the dialog has read the accounts.
  const konto = (d, i, nummer) => ventPaaKonto(rader(d).nth(i), nummer);

  test('a dropped receipt PDF fills the dialog, is posted with its attachment and teaches the account', async () => {
    const pdf = [...kvitteringPdf(REMA)];
    const overfoering = await page.evaluateHandle((bytes) => {
      const dt = new DataTransfer();
      dt.items.add(new File([new Uint8Array(bytes)], 'rema.pdf', { type: 'application/pdf' }));
      return dt;
    }, pdf);
    await dragInn(page, overfoering);
    await page.dispatchEvent('body', 'drop', { dataTransfer: overfoering });

    const d = dialog('Nytt bilag');
    await d.getByTestId('lesestatus').filter({ hasText: 'Hentet: ' }).waitFor({ timeout: 60000 });
    assert.match(
      await d.getByTestId('lesestatus').textContent(),
      /beløp 125,00.kr, MVA 25% \(25,00.kr\), dato 03\.03\.2026, leverandør «Rema 1000 AS»/,
    );
    assert.equal(await d.getByPlaceholder(/^F\.eks\./).inputValue(), 'Rema 1000 AS');
    assert.equal(await d.locator('input[type="date"]').inputValue(), '2026-03-03');
    assert.equal(await rader(d).count(), 3);
    await d.getByTestId('sum-debet').filter({ hasText: '125,00' }).waitFor();
    await konto(d, 1, 2710);
    await konto(d, 2, 1920);
    await page.screenshot({ path: join(skjermbilder, 'kvittering-utfylt.png') });

    // The vendor has no rule: the owner picks the cost account, which is learned at posting.
    await velgKonto(rader(d).nth(0), 6500);
    await d.getByRole('button', { name: 'Poster bilag' }).click();
    await d.waitFor({ state: 'detached' });
    await page.getByTestId('bilag-rad').filter({ hasText: 'Rema 1000 AS' }).getByText('1 vedlegg').waitFor();
    const laert = JSON.parse(await app.invoke('lokalLagring.hent', { nokkel: 'ocr-laert-leverandor:rema1000as' }));
    assert.equal(laert.kontoId, await kontoId(app, 6500));
    assert.equal(laert.leverandor, 'Rema 1000 AS');
  });

  test('a receipt sent from a phone opens the dialog with the learned account', async () => {
    await page.getByRole('button', { name: /Send fra mobil/ }).click();
    const m = dialog('Send fra mobil');
    await m.getByAltText('QR-kode').waitFor();
    await m.getByText('https://rele.example/opp/1').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'mobil-qr.png') });
    rele.legg({ id: 'k1', filnavn: 'mobil.pdf', mime_type: 'application/pdf' }, kvitteringPdf(REMA));

    const d = dialog('Nytt bilag');
    await d.getByTestId('lesestatus').filter({ hasText: 'Hentet: ' }).waitFor({ timeout: 60000 });
    assert.equal(await m.count(), 0);
    assert.match(await d.getByTestId('lesestatus').textContent(), /konto 6500 \(Brukt for Rema 1000 AS tidligere\)/);
    await konto(d, 0, 6500);
    assert.equal(await d.locator('.filnavn').textContent(), 'mobil.pdf');
    assert.ok(rele.kall.includes('GET /kvittering/hent/k1'));
    await d.getByRole('button', { name: 'Avbryt' }).click();
    assert.deepEqual(feil, []);
  });
});
