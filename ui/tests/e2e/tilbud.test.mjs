// Quotes and recurring invoices in a real browser against `brakvo --serve`: a quote written,
// marked sent, accepted and converted into a draft invoice that the invoice list shows; and a
// template written in its editor, due today, generating its draft once, after the owner has turned
// the recurring invoices on in the settings' section catalogue.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { sql } from './support/database.mjs';
import { startOkt } from './support/okt.mjs';

describe('quotes and recurring invoices', () => {
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-16T09:00:00.000Z' } });
    ({ app, browser } = okt);
    await app.invoke('kundeDb.opprett', { kunde: { navn: 'Kari Bygg AS', betalingsfristDager: 14 } });
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","fakturering","tilbud"]'`);
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => void d.accept());
    await page.goto(app.url);
    await page.locator('nav.sidemeny button[data-seksjon="tilbud"]').waitFor();
  });
  after(() => okt?.stopp());

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const seksjon = (id) => page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();

  test('a quote is written, sent, accepted and converted into a draft invoice', async () => {
    await seksjon('tilbud');
    await page.getByText('Ingen tilbud enda.').waitFor();
    await page.getByRole('button', { name: 'Nytt tilbud' }).click();
    const d = dialog('Nytt tilbud #1');
    await d.waitFor();
    await d.getByLabel('Tittel *').fill('Nytt bad');
    await d.getByLabel('Kunde *').selectOption({ label: 'Kari Bygg AS' });
    assert.equal(await d.getByLabel('Gyldig til').inputValue(), '2026-04-15');
    const linje = d.getByTestId('tilbudslinje');
    await linje.getByPlaceholder('Hva leveres?').fill('Fliser');
    await linje.locator('input').nth(1).fill('3');
    await linje.locator('input').nth(3).fill('99,99');
    await linje.getByLabel('MVA').selectOption('25');
    await d
      .getByTestId('tilbud-sum')
      .filter({ hasText: /Sum: 375\s*kr inkl\. mva/ })
      .waitFor();
    await d.getByRole('button', { name: 'Lagre og marker sendt' }).click();
    await d.waitFor({ state: 'detached' });

    const rad = page.getByTestId('tilbud-rad');
    await rad.getByText('Sendt').waitFor();
    assert.match(await rad.textContent(), /#1Nytt badKari Bygg AS16\.03\.202615\.04\.2026Sendt/);
    assert.equal(await page.getByTestId('nokkeltall-Sendt').locator('strong').textContent(), '1');

    await rad.click();
    let detalj = dialog('Tilbud #1');
    await detalj
      .getByTestId('tilbud-total')
      .filter({ hasText: /375\s*kr/ })
      .waitFor();
    assert.equal(await detalj.getByRole('button', { name: 'Marker som sendt' }).count(), 0);
    await detalj.getByRole('button', { name: 'Akseptert' }).click();
    await detalj.waitFor({ state: 'detached' });
    await rad.getByText('Akseptert').waitFor();
    // Accepted is not yet an invoice.
    assert.equal(await page.getByTestId('nokkeltall-Ble faktura').locator('strong').textContent(), '0%');

    await rad.click();
    detalj = dialog('Tilbud #1');
    await detalj.getByRole('button', { name: 'Konverter til faktura' }).click();
    await detalj.getByText('Tilbudet markeres som "konvertert"').waitFor();
    await detalj.getByRole('button', { name: 'Ja, konverter' }).dblclick();
    await detalj.waitFor({ state: 'detached' });
    // The invoice is named by its number, not its row id.
    const fakturanummer = sql(app, 'SELECT nummer FROM faktura');
    assert.notEqual(fakturanummer, sql(app, 'SELECT id FROM faktura'));
    await page
      .getByRole('status')
      .filter({ hasText: `Tilbud konvertert til faktura (#${fakturanummer}). Gå til Fakturering for å se den.` })
      .waitFor();
    await rad.getByText('Konvertert til faktura').waitFor();
    assert.equal(await page.getByTestId('nokkeltall-Ble faktura').locator('strong').textContent(), '100%');
    assert.equal(sql(app, 'SELECT COUNT(*) FROM faktura'), '1');
    assert.equal(
      sql(app, "SELECT status || '|' || vaar_referanse || '|' || forfallsdato FROM faktura"),
      'kladd|Tilbud 1|2026-03-30',
    );

    // Converted is final: no step and no deletion is offered.
    await rad.click();
    detalj = dialog('Tilbud #1');
    await detalj.getByText(`Konvertert til faktura (#${fakturanummer}). Tilbudet kan ikke endres.`).waitFor();
    assert.equal(await detalj.getByRole('button', { name: 'Slett' }).count(), 0);
    await page.keyboard.press('Escape');

    await seksjon('fakturering');
    const faktura = page.getByTestId('fakturering-rad');
    await faktura.getByText('Kari Bygg AS').waitFor();
    assert.match(await faktura.textContent(), /374,96\s*kr/);
  });

  test('the owner turns on "Tilbakevendende" in the settings; a template is due today and generates one draft', async () => {
    assert.equal(await page.locator('nav.sidemeny button[data-seksjon="gjentakende_fakturaer"]').count(), 0);
    await seksjon('innstillinger');
    await page.getByRole('button', { name: 'App-oppsett', exact: true }).click();
    const valg = page.locator('[data-katalog="gjentakende_fakturaer"]');
    await valg.getByText('Tilbakevendende').waitFor();
    assert.equal(await valg.getAttribute('aria-pressed'), 'false', 'off until the owner turns it on');
    await valg.click();
    await seksjon('gjentakende_fakturaer');
    await page.getByText('Ingen tilbakevendende fakturaer ennå').waitFor();
    await page.getByRole('button', { name: 'Ny mal' }).click();
    const d = dialog('Ny tilbakevendende faktura');
    await d.getByRole('button', { name: 'Opprett mal' }).click();
    await d.getByRole('alert').filter({ hasText: 'Velg en kunde' }).waitFor();
    await d.getByRole('combobox', { name: /^Kunde/ }).selectOption({ label: 'Kari Bygg AS' });
    await d.getByLabel('Navn (kun synlig for deg)').fill('Kari — drift');
    assert.equal(await d.getByLabel('Neste forfall').inputValue(), '2026-03-16');
    const linje = d.getByTestId('mal-linje');
    await linje.getByPlaceholder('Beskrivelse').fill('Drift og vedlikehold');
    await linje.getByPlaceholder('Pris').fill('1000');
    // The company is not registered for VAT, so a new line starts at 0 %; this customer pays 25 %.
    assert.equal(await linje.getByLabel('MVA').inputValue(), '0');
    await linje.getByLabel('MVA').selectOption('25');
    await d
      .getByTestId('sum-per-faktura')
      .filter({ hasText: /1\s*250,00\s*kr/ })
      .waitFor();
    await d.getByRole('button', { name: 'Opprett mal' }).click();
    await d.waitFor({ state: 'detached' });

    const kort = page.getByTestId('mal-kort');
    await kort.getByText('Forfaller i dag').waitFor();
    assert.match(await kort.textContent(), /Kari Bygg AS · Månedlig/);
    await kort.getByRole('button', { name: 'Generer nå' }).dblclick();
    await page
      .getByRole('status')
      .filter({ hasText: '✓ Ny faktura opprettet fra "Kari — drift". Den ligger som kladd i Fakturering.' })
      .waitFor();
    // A generated draft is not sent: the card counts none yet.
    await kort.getByRole('button', { name: 'Generer nå' }).waitFor({ state: 'detached' });
    assert.doesNotMatch(await kort.textContent(), /sendt/);
    // Turned on, it is stored with the visible sections, appended after those shown before.
    assert.equal(JSON.parse(sql(app, 'SELECT synlige_seksjoner FROM konfigurasjon')).at(-1), 'gjentakende_fakturaer');
    assert.equal(await kort.getByRole('button', { name: 'Generer nå' }).count(), 0);
    assert.equal(sql(app, "SELECT COUNT(*) FROM faktura WHERE fakturadato = '2026-03-16'"), '2');
    assert.equal(sql(app, "SELECT neste_dato || '|' || antall_genererte FROM gjentakende_faktura"), '2026-04-16|1');

    await seksjon('fakturering');
    await page.getByTestId('antall-fakturaer').filter({ hasText: '2 fakturaer' }).waitFor();
    assert.deepEqual(feil, []);
  });
});
