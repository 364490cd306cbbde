// The invoice editor in a real browser against `brakvo --serve`: a project's unbilled hours
// imported and booked, a reverse-charge draft, and a booked invoice edited by reversal.
// Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { sql } from './support/database.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

const kunde = (navn, betalingsfristDager) => ({
  navn,
  organisasjonsnummer: '',
  adresse: '',
  postnummer: '',
  poststed: '',
  land: 'Norge',
  epost: '',
  telefon: '',
  kontaktperson: '',
  betalingsfristDager,
  notater: '',
});

describe('the invoice editor', () => {
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-16T09:00:00.000Z' } });
    ({ app, browser } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(
      app,
      `UPDATE konfigurasjon SET onboarding_fullfort = 1, synlige_seksjoner = '["dashboard","fakturering","kunder","prosjekter"]'`,
    );

    // A customer with a project and two days of unbilled hours, one entry that is not billable.
    const { id: kundeId } = await app.invoke('kundeDb.opprett', { kunde: kunde('Byggmester Hansen AS', 20) });
    await app.invoke('kundeDb.opprett', { kunde: kunde('Entreprenør Berg AS', 30) });
    const prosjektId = await app.invoke('prosjektDb.opprett', {
      prosjekt: {
        navn: 'Bad Storgata',
        kundeId,
        status: 'aktiv',
        startDato: null,
        sluttDato: null,
        estimertPrisKr: null,
        standardTimeprisKr: '650',
        notat: '',
      },
    });
    const time = (dato, timer, timeprisKr, beskrivelse, fakturafri = false) =>
      app.invoke('timeregistreringDb.opprett', {
        time: { prosjektId, dato, timer, timeprisKr, beskrivelse, fakturafri, fakturert: false },
      });
    await time('2026-03-02', '3', '650', 'Riving');
    await time('2026-03-02', '1.5', '650', 'Riving');
    await time('2026-03-03', '2', '650', '');
    await time('2026-03-04', '1', '650', 'Garanti', true);

    await page.reload();
    await page.locator('nav.sidemeny button[data-seksjon="fakturering"]').click();
    await page.getByRole('button', { name: 'Ny faktura' }).waitFor();
  });
  after(() => okt?.stopp());

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const felt = (d, etikett) => d.locator('label', { hasText: etikett }).locator('input, select, textarea').first();

  test("the project's unbilled hours come in as lines and are billed when the invoice is booked", async () => {
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const d = dialog('Ny faktura');
    await d.getByText('Nr. 1001').waitFor();
    await felt(d, 'Kunde *').selectOption({ label: 'Byggmester Hansen AS' });
    // The due date follows the customer's 20 days once the choice has gone through.
    await d.getByText('Forfall: 05.04.2026').waitFor();
    assert.equal(await felt(d, 'Betalingsfrist (dager)').inputValue(), '20');

    // The customer's project is chosen for it, and its hours are offered.
    const boks = d.getByText('3 ufakturerte timeføringer på dette prosjektet');
    await boks.waitFor();
    await d.getByText('Totalt 6,5 t — verdi 4\u00a0225 kr').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'fakturaeditor-timer.png') });
    await d.getByRole('button', { name: 'Importer timer' }).click();
    await d.getByText('✓ 3 timer importert — markeres som fakturert når du lagrer.').waitFor();
    assert.equal(await boks.count(), 0);

    const linjer = d.getByPlaceholder('Beskrivelse');
    assert.equal(await linjer.count(), 2);
    assert.equal(await linjer.nth(0).inputValue(), 'Timer 02.03.2026 — Riving');
    assert.equal(await linjer.nth(1).inputValue(), 'Timer 03.03.2026');
    await d
      .getByTestId('totalsum')
      .filter({ hasText: /4\s225,00/ })
      .waitFor();
    assert.equal(await d.getByTestId('sum-mva').count(), 0);

    await d.getByRole('button', { name: 'Lagre og bokfør' }).click();
    await d.waitFor({ state: 'detached' });
    await page.getByTestId('fakturering-rad').filter({ hasText: 'Byggmester Hansen AS' }).waitFor();

    assert.equal(
      sql(app, 'SELECT status, forfallsdato, bilagsnummer FROM faktura WHERE nummer = 1001'),
      'sendt|2026-04-05|1-2026',
    );
    assert.equal(
      sql(
        app,
        "SELECT group_concat(l, ', ') FROM (SELECT antall || ' ' || enhet || ' ' || pris_per_enhet AS l FROM fakturalinje ORDER BY id)",
      ),
      '4.5 t 650, 2 t 650',
    );
    assert.equal(
      sql(app, 'SELECT group_concat(fakturert) FROM (SELECT fakturert FROM timeregistrering ORDER BY id)'),
      '1,1,1,0',
    );
    assert.equal(
      sql(app, 'SELECT debet FROM bilagslinje l JOIN konto k ON k.id = l.konto_id WHERE k.nummer = 1500'),
      '4225',
    );
  });

  test('reverse charge forces 0 % on every line and drops the VAT line, and the draft is stored so', async () => {
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const d = dialog('Ny faktura');
    await felt(d, 'Kunde *').selectOption({ label: 'Entreprenør Berg AS' });
    await d.getByPlaceholder('Beskrivelse').fill('Betongarbeid');
    await d.getByPlaceholder('1', { exact: true }).fill('10');
    await d.getByPlaceholder('0,00').fill('800');
    const mva = d.getByRole('combobox', { name: 'MVA' });
    await mva.selectOption({ label: '25%' });
    await d
      .getByTestId('sum-mva')
      .filter({ hasText: /2\s000,00/ })
      .waitFor();

    await d.getByLabel('Omvendt avgiftsplikt (bygg)').check();
    assert.equal(await mva.isDisabled(), true);
    assert.equal(await mva.getAttribute('title'), 'MVA tvinges til 0 % ved omvendt avgiftsplikt (bygg)');
    assert.equal(await mva.locator('option:checked').textContent(), 'Ingen');
    await d.getByTestId('sum-mva').waitFor({ state: 'detached' });
    await d
      .getByTestId('totalsum')
      .filter({ hasText: /8\s000,00/ })
      .waitFor();
    await page.screenshot({ path: join(skjermbilder, 'fakturaeditor-omvendt.png') });

    await d.getByRole('button', { name: 'Lagre kladd' }).click();
    await d.waitFor({ state: 'detached' });
    assert.equal(
      sql(app, 'SELECT status, reverse_charge, bilagsnummer IS NULL FROM faktura WHERE nummer = 1002'),
      'kladd|1|1',
    );
    assert.equal(
      sql(app, 'SELECT mva_sats FROM fakturalinje l JOIN faktura f ON f.id = l.faktura_id WHERE f.nummer = 1002'),
      '0',
    );
  });

  test('a booked invoice is edited only by reversal and a new voucher', async () => {
    await page.getByTestId('fakturering-rad').filter({ hasText: 'Byggmester Hansen AS' }).click();
    const detalj = dialog('Faktura 1001');
    await detalj.getByRole('button', { name: 'Rediger' }).click();
    const d = dialog('Rediger faktura 1001');
    await d.getByText(/^⚠️ Denne fakturaen er bokført\./).waitFor();
    assert.equal(await d.getByRole('button', { name: 'Lagre kladd' }).count(), 0);
    assert.equal(await d.getByRole('button', { name: 'Lagre og bokfør' }).count(), 0);
    // 20 days from invoice date to due date, as it was saved.
    assert.equal(await felt(d, 'Betalingsfrist (dager)').inputValue(), '20');

    await d.getByPlaceholder('0,00').nth(1).fill('700');
    await d
      .getByTestId('totalsum')
      .filter({ hasText: /4\s325,00/ })
      .waitFor();
    await page.screenshot({ path: join(skjermbilder, 'fakturaeditor-rebokforing.png') });
    await d.getByRole('button', { name: 'Lagre endringer (rebokføres)' }).click();
    await d.waitFor({ state: 'detached' });

    // The dialog closes only after the save has answered, so the books are written by now.
    assert.equal(
      sql(
        app,
        "SELECT group_concat(b, ' ') FROM (SELECT nummer || ':' || COALESCE(reversering_av, '-') AS b FROM bilag ORDER BY id)",
      ),
      '1-2026:- 2-2026:1-2026 3-2026:-',
    );
    assert.equal(sql(app, 'SELECT status, bilagsnummer FROM faktura WHERE nummer = 1001'), 'sendt|3-2026');
    assert.equal(
      sql(
        app,
        "SELECT debet FROM bilagslinje l JOIN bilag b ON b.id = l.bilag_id JOIN konto k ON k.id = l.konto_id WHERE b.nummer = '3-2026' AND k.nummer = 1500",
      ),
      '4325',
    );
    assert.deepEqual(feil, []);
  });
});
