// The owner's everyday tasks through the UI only, in a real browser against `brakvo --serve`:
// the wizard with the register out of reach, an invoice with a discount line, amounts with typos,
// a draft posted later, the journal's search, a reversal, and the keyboard in a dialog.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { sql } from './support/database.mjs';
import { velgKonto, ventPaaVerdi } from './support/felt.mjs';
import { startOkt } from './support/okt.mjs';

const NAA = '2026-03-18T09:00:00.000Z';
const FORKAST = 'Lukke uten å lagre? Det du har skrevet, går tapt.';

// Shared by the suites: a page whose native questions are answered as `svar.ja` says, and kept.
async function nySide(browser, app) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  const feil = [];
  const sporsmaal = [];
  const svar = { ja: true };
  page.on('pageerror', (e) => feil.push(e.message));
  page.on('dialog', (d) => {
    sporsmaal.push(d.message());
    void (svar.ja ? d.accept() : d.dismiss());
  });
  await page.goto(app.url);
  await page.locator('nav.sidemeny').waitFor();
  return { page, feil, sporsmaal, svar };
}

const felt = (d, etikett) => d.locator('label', { hasText: etikett }).locator('input, select, textarea').first();

describe('the wizard with the business register out of reach', () => {
  let okt;
  let app;
  let browser;
  before(async () => {
    // Port 9 on loopback: nothing answers there.
    okt = await startOkt({ onboarding: true, env: { BRAKVO_NOW: NAA, BRAKVO_BRREG_URL: 'http://127.0.0.1:9' } });
    ({ app, browser } = okt);
  });
  after(() => okt?.stopp());

  test('the number typed by hand is stored and reaches the VAT return; wrong check digits are named', async () => {
    const { page, feil } = await nySide(browser, app);
    const d = page.getByRole('dialog', { name: 'Velkommen til Brakvo' });
    await d.getByRole('button', { name: /Konsulent \/ IT/ }).click();
    await d.getByRole('button', { name: /Neste: firmainfo/ }).click();

    // Nearly every sole proprietorship keeps the calendar year; the wizard reads it from the company.
    await ventPaaVerdi(d.locator('input[type="date"]'), '2026-01-01');

    await d.getByPlaceholder('123456789').fill('974 760 673');
    await d.getByRole('button', { name: 'Slå opp' }).click();
    await d
      .getByRole('alert')
      .getByText(
        'Fikk ikke kontakt med Brønnøysundregisteret. Du kan fylle inn feltene selv, eller prøve igjen senere.',
      )
      .waitFor();
    await felt(d, 'Firmanavn').fill('Snekker Lie');
    await felt(d, 'Bankkonto').fill('1234 56 78901');
    await d.getByLabel('Jeg er MVA-registrert').check();
    await d.getByRole('button', { name: 'Fullfør' }).click();
    await d.getByText('Bankkontonummeret er ugyldig: det må være 11 sifre med riktig kontrollsiffer.').waitFor();
    assert.equal(sql(app, 'SELECT organisasjonsnummer FROM firma'), '', 'nothing of a refused form is stored');

    await felt(d, 'Bankkonto').fill('1234 56 78903');
    await d.getByRole('button', { name: 'Fullfør' }).click();
    await d.waitFor({ state: 'detached' });
    assert.equal(
      sql(app, "SELECT navn || '|' || organisasjonsnummer || '|' || bankkonto FROM firma"),
      'Snekker Lie|974760673|1234 56 78903',
    );

    // A posted sale with output VAT, and the return carries the typed number.
    const konto = async (nummer) => (await app.invoke('kontoDb.finn', { nummer })).id;
    await app.invoke('bilagDb.opprett', {
      bilag: {
        regnskapsaar: 2026,
        dato: '2026-03-02',
        beskrivelse: 'Salg',
        postert: true,
        linjer: [
          { kontoId: await konto(1920), debet: '1250', kredit: '0', beskrivelse: 'Salg', mvaKode: 0 },
          { kontoId: await konto(3000), debet: '0', kredit: '1000', beskrivelse: 'Salg', mvaKode: 3 },
          { kontoId: await konto(2700), debet: '0', kredit: '250', beskrivelse: 'Salg', mvaKode: 0 },
        ],
      },
    });
    const melding = await app.invoke('mva.meldingsdata', { aar: 2026, termin: 2 });
    assert.match(JSON.stringify(melding), /974760673/);
    assert.deepEqual(feil, []);
  });
});

describe('invoices, vouchers and dialogs', () => {
  let okt;
  let app;
  let browser;
  let side;
  let page;
  const dialog = (navn) => page.getByRole('dialog', { name: navn });

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: NAA } });
    ({ app, browser } = okt);
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","bokforing","fakturering","kunder"]'`);
    await app.invoke('kundeDb.opprett', {
      kunde: {
        navn: 'Byggmester Hansen AS',
        organisasjonsnummer: '',
        adresse: '',
        postnummer: '',
        poststed: '',
        land: 'Norge',
        epost: '',
        telefon: '',
        kontaktperson: '',
        betalingsfristDager: 14,
        notater: '',
      },
    });
    side = await nySide(browser, app);
    page = side.page;
  });
  after(() => okt?.stopp());

  async function linje(d, nr, beskrivelse, antall, pris, sats) {
    const rad = d.getByTestId('fakturalinje').nth(nr);
    await rad.getByPlaceholder('Beskrivelse').fill(beskrivelse);
    await rad.getByPlaceholder('1', { exact: true }).fill(antall);
    await rad.getByPlaceholder('0,00').fill(pris);
    await rad.getByRole('combobox', { name: 'MVA' }).selectOption({ label: sats });
  }

  test('an invoice with three rates and a discount line is saved, booked and listed with the total the editor showed', async () => {
    await page.locator('nav.sidemeny button[data-seksjon="fakturering"]').click();
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const d = dialog('Ny faktura');
    await felt(d, 'Kunde *').selectOption({ label: 'Byggmester Hansen AS' });
    await linje(d, 0, 'Arbeid', '10', '650', '25%');
    for (let i = 0; i < 3; i++) await d.getByRole('button', { name: 'Legg til linje' }).click();
    await linje(d, 1, 'Overnatting', '1', '1 200', '12%');
    await linje(d, 2, 'Transport', '1', '350,50', '15%');
    await linje(d, 3, 'Rabatt', '1', '-200', '25%');
    // 6500 + 1200 + 350.50 − 200 = 7850.50 net; VAT 1625 + 144 + 52.58 − 50 = 1771.58.
    await d
      .getByTestId('totalsum')
      .filter({ hasText: /9\s622,08/ })
      .waitFor();
    const vist = await d.getByTestId('totalsum').textContent();
    await d.getByRole('button', { name: 'Lagre og bokfør' }).click();
    await d.waitFor({ state: 'detached' });

    const rad = page.getByTestId('fakturering-rad').filter({ hasText: 'Byggmester Hansen AS' });
    await rad.getByText(vist).waitFor();
    assert.equal(
      sql(app, "SELECT count(*) FROM fakturalinje WHERE beskrivelse = 'Rabatt' AND pris_per_enhet = -200"),
      '1',
    );
    assert.equal(
      sql(app, 'SELECT debet FROM bilagslinje l JOIN konto k ON k.id = l.konto_id WHERE k.nummer = 1500'),
      '9622.08',
    );

    // The detail's figures add up: net sum, VAT and the total.
    await rad.click();
    const detalj = dialog('Faktura 1001');
    await detalj
      .getByTestId('fakturering-sum-eks-mva')
      .filter({ hasText: /7\s850,50/ })
      .waitFor();
    assert.match(await detalj.getByTestId('fakturering-mva').textContent(), /1\s771,58/);
    assert.equal(await detalj.getByTestId('fakturering-totalt').textContent(), vist);
    await page.keyboard.press('Escape');
    await detalj.waitFor({ state: 'detached' });
  });

  test('an amount that is no amount is marked at the field and blocks saving until mended', async () => {
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const d = dialog('Ny faktura');
    await felt(d, 'Kunde *').selectOption({ label: 'Byggmester Hansen AS' });
    await d.getByPlaceholder('Beskrivelse').fill('Arbeid');
    const pris = d.getByPlaceholder('0,00');
    for (const tekst of ['1250.50.3', 'kr 300', '1,5e3']) {
      await pris.fill(tekst);
      assert.equal(await pris.getAttribute('aria-invalid'), 'true', tekst);
      await d.getByText('Rett de rødmerkede feltene før du lagrer.').waitFor();
      assert.equal(await d.getByRole('button', { name: 'Lagre kladd' }).isDisabled(), true, tekst);
    }
    await pris.fill('1.250,50');
    assert.equal(await pris.getAttribute('aria-invalid'), null);
    await d
      .getByTestId('totalsum')
      .filter({ hasText: /1\s250,50/ })
      .waitFor();
    assert.equal(await d.getByRole('button', { name: 'Lagre kladd' }).isEnabled(), true);

    // "Avbryt" asks before typed work is dropped; no keeps the dialog.
    side.svar.ja = false;
    await d.getByRole('button', { name: 'Avbryt' }).click();
    assert.equal(side.sporsmaal.at(-1), FORKAST);
    assert.equal(await d.isVisible(), true);
    side.svar.ja = true;
    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });
    assert.equal(sql(app, 'SELECT count(*) FROM faktura'), '1');
  });

  async function nyttBilag(dato, beskrivelse, beloep) {
    await page.getByRole('button', { name: 'Nytt bilag' }).click();
    const d = dialog('Nytt bilag');
    await felt(d, 'Dato').fill(dato);
    await d.getByPlaceholder(/^F\.eks\./).fill(beskrivelse);
    const rader = d.locator('.linjetabell tbody tr');
    await velgKonto(rader.nth(0), 6500);
    await rader.nth(0).locator('td').nth(1).locator('input').fill(beloep);
    await velgKonto(rader.nth(1), 1920);
    await rader.nth(1).locator('td').nth(2).locator('input').fill(beloep);
    return d;
  }

  const bilagRad = (tekst) => page.getByTestId('bilag-rad').filter({ has: page.getByText(tekst, { exact: true }) });

  test('a draft is posted from its detail, with the checks of the repository', async () => {
    await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
    const d = await nyttBilag('2026-03-18', 'Sagblad', '1 250');
    // A typo blocks the draft too.
    const debet = d.locator('.linjetabell tbody tr').nth(0).locator('td').nth(1).locator('input');
    await debet.fill('kr 1250');
    assert.equal(await d.getByRole('button', { name: 'Lagre kladd' }).isDisabled(), true);
    await debet.fill('1 250');
    // The account picker is one Tab stop: from its field, Tab goes on to the debit.
    await d.locator('.linjetabell tbody tr').nth(0).locator('.kontovelger input').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement?.closest('td')?.cellIndex), 1);
    await d.getByRole('button', { name: 'Lagre kladd' }).click();
    await d.waitFor({ state: 'detached' });

    await bilagRad('Sagblad').getByText('Kladd').waitFor();
    await bilagRad('Sagblad').click();
    const detalj = page.getByRole('dialog', { name: /^Bilag / });
    await detalj.getByRole('button', { name: 'Poster bilag' }).click();
    await detalj.waitFor({ state: 'detached' });
    await bilagRad('Sagblad').getByText('Postert').waitFor();
    assert.equal(sql(app, "SELECT postert FROM bilag WHERE beskrivelse = 'Sagblad'"), '1');

    // The posted row's trash button is off and says why.
    const slett = bilagRad('Sagblad').getByRole('button', { name: 'Slett bilag' });
    assert.equal(await slett.isDisabled(), true);
    assert.equal(await slett.getAttribute('title'), 'Posterte bilag kan ikke slettes — bruk Reverser');
  });

  test('the journal is searched as it is shown: "1 250" and "18.03.2026"', async () => {
    const d = await nyttBilag('2026-03-02', 'Skruer', '99');
    await d.getByRole('button', { name: 'Poster bilag' }).click();
    await d.waitFor({ state: 'detached' });
    await bilagRad('Skruer').waitFor();

    const sok = page.getByPlaceholder(/^Søk i bilag/);
    // Three vouchers: the booked invoice's (dated today, 18.03.2026), Sagblad and Skruer.
    const tilfeller = [
      ['1 250', '1 av 3 bilag'],
      ['1 250,00', '1 av 3 bilag'],
      ['18.03.2026', '2 av 3 bilag'],
      ['2026-03-18', '2 av 3 bilag'],
    ];
    for (const [tekst, antall] of tilfeller) {
      await sok.fill(tekst);
      await page.getByTestId('antall-bilag').getByText(antall).waitFor();
      assert.equal(await bilagRad('Sagblad').count(), 1, tekst);
      assert.equal(await bilagRad('Skruer').count(), 0, tekst);
    }
    await sok.fill('02.03.2026');
    await page.getByTestId('antall-bilag').getByText('1 av 3 bilag').waitFor();
    assert.equal(await bilagRad('Skruer').count(), 1);
    await sok.fill('');
    await page.getByTestId('antall-bilag').getByText('3 bilag totalt').waitFor();
  });

  test('a reversed voucher says by which voucher, and offers no second reversal', async () => {
    await bilagRad('Skruer').click();
    const detalj = page.getByRole('dialog', { name: /^Bilag / });
    await detalj.getByRole('button', { name: 'Reverser bilag' }).click();
    await detalj.waitFor({ state: 'detached' });
    const nummer = sql(
      app,
      "SELECT nummer FROM bilag WHERE reversering_av = (SELECT nummer FROM bilag WHERE beskrivelse = 'Skruer')",
    );

    await bilagRad('Skruer').click();
    await detalj.getByText(`Reversert av ${nummer}`).waitFor();
    assert.equal(await detalj.getByRole('button', { name: 'Reverser bilag' }).count(), 0);
    await page.keyboard.press('Escape');
    await detalj.waitFor({ state: 'detached' });
  });

  test('a dialog keeps the focus, closes with Escape (asking when typed work would be lost) and saves with Enter', async () => {
    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.getByRole('button', { name: 'Ny kunde' }).click();
    const d = dialog('Ny kunde');
    await d.waitFor();
    const iDialogen = () => page.evaluate(() => Boolean(document.activeElement?.closest('[role="dialog"]')));
    assert.equal(await iDialogen(), true, 'the dialog takes the focus');
    for (let i = 0; i < 25; i++) {
      await page.keyboard.press('Tab');
      assert.equal(await iDialogen(), true, `Tab ${i + 1} stays inside`);
    }
    for (let i = 0; i < 5; i++) await page.keyboard.press('Shift+Tab');
    assert.equal(await iDialogen(), true);

    // Nothing typed: Escape closes without a question.
    const foer = side.sporsmaal.length;
    await page.keyboard.press('Escape');
    await d.waitFor({ state: 'detached' });
    assert.equal(side.sporsmaal.length, foer);

    // Typed: Escape asks; no keeps it open.
    await page.getByRole('button', { name: 'Ny kunde' }).click();
    await felt(d, 'Firmanavn / navn *').fill('Tømrer Dahl');
    side.svar.ja = false;
    await page.keyboard.press('Escape');
    assert.equal(side.sporsmaal.at(-1), FORKAST);
    assert.equal(await d.isVisible(), true);
    side.svar.ja = true;

    // Enter in a field saves, the one obvious action here.
    await felt(d, 'Firmanavn / navn *').press('Enter');
    await d.waitFor({ state: 'detached' });
    await page.getByText('Tømrer Dahl').waitFor();
    await page.getByTestId('antall-kunder').getByText('2 kunder').waitFor();
    assert.deepEqual(side.feil, []);
  });
});
