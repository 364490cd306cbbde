// The customer screen in a real browser against `brakvo --serve`, with the business register
// played by a loopback stand-in: look-up and save, numbers, editing, a late register answer,
// deletion with its question, and the refusal for a customer with a quote.
// Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startBrreg } from './support/brreg.mjs';
import { sql } from './support/database.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

describe('the customer screen', () => {
  let brreg;
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];
  const spurt = [];
  let svarJa = true;

  before(async () => {
    brreg = await startBrreg();
    okt = await startOkt({ env: { BRAKVO_BRREG_URL: brreg.url } });
    ({ app, browser } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => {
      spurt.push(d.message());
      void (svarJa ? d.accept() : d.dismiss());
    });
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","kunder"]'`);
    await page.reload();
    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.getByText('Ingen kunder enda').waitFor();
  });
  after(async () => {
    await okt?.stopp();
    await brreg?.stop();
  });

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const felt = (d, navn) => d.getByLabel(navn, { exact: false });
  const kort = (navn) => page.locator('.liste-kort').filter({ has: page.getByText(navn, { exact: true }) });

  async function nyKunde() {
    await page.getByRole('button', { name: 'Ny kunde' }).click();
    return dialog('Ny kunde');
  }

  async function verdier(d) {
    const ut = [];
    for (const navn of ['Firmanavn / navn *', 'Gateadresse', 'Postnr.', 'Poststed'])
      ut.push(await felt(d, navn).inputValue());
    return ut;
  }

  test('a number found in the register fills the editor and saves as customer #1001', async () => {
    const d = await nyKunde();
    await d.getByText('Kunde nr. 1001').waitFor();
    await felt(d, 'Organisasjonsnummer (9 sifre)').fill('923609016');
    await d.getByText('Funnet i Brønnøysund: FJORDLYS ELEKTRO AS').waitFor();
    assert.deepEqual(await verdier(d), ['FJORDLYS ELEKTRO AS', 'Strandkaien 4, 3. etasje', '5003', 'Bergen']);
    await felt(d, 'E-post').fill('post@fjordlys.no');
    await page.screenshot({ path: join(skjermbilder, 'kunde-ny.png') });
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    const k = kort('FJORDLYS ELEKTRO AS');
    await k.getByText('#1001').waitFor();
    assert.match(
      await k.textContent(),
      /Org\.nr 923609016.*Strandkaien 4, 3\. etasje, 5003, Bergen.*post@fjordlys\.no/,
    );
    assert.equal(await page.getByTestId('antall-kunder').textContent(), '1 kunde');
    assert.equal(sql(app, 'SELECT nummer, land, betalingsfrist_dager FROM kunde'), '1001|Norge|14');
  });

  test('a customer without an organisation number is refused bad payment days, then gets #1002', async () => {
    const d = await nyKunde();
    await felt(d, 'Firmanavn / navn *').fill('Kari Hansen');
    await felt(d, 'Betalingsfrist (dager)').fill('91');
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d
      .getByRole('alert')
      .filter({ hasText: 'Betalingsfrist må være et helt antall dager mellom 1 og 90.' })
      .waitFor();
    await felt(d, 'Betalingsfrist (dager)').fill('30');
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    await kort('Kari Hansen').getByText('#1002').waitFor();
    assert.equal(await kort('Kari Hansen').locator('.flis').getAttribute('class'), 'flis flis--purple');
    assert.equal(await kort('FJORDLYS ELEKTRO AS').locator('.flis').getAttribute('class'), 'flis flis--blue');
    assert.equal(sql(app, "SELECT nummer, betalingsfrist_dager FROM kunde WHERE navn = 'Kari Hansen'"), '1002|30');
  });

  test('editing keeps the number', async () => {
    await kort('Kari Hansen').click();
    const d = dialog('Rediger kunde');
    await d.getByText('Kunde nr. 1002').waitFor();
    await felt(d, 'Firmanavn / navn *').fill('Kari Hansen Bygg');
    await felt(d, 'Notater').fill('Ringer før levering');
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });
    await kort('Kari Hansen Bygg').getByText('#1002').waitFor();
    assert.equal(
      sql(app, "SELECT nummer || '|' || notater FROM kunde WHERE navn = 'Kari Hansen Bygg'"),
      '1002|Ringer før levering',
    );
  });

  test('a register answer held back until another number is typed fills nothing', async () => {
    const d = await nyKunde();
    brreg.hold('923609016');
    const orgnr = felt(d, 'Organisasjonsnummer (9 sifre)');
    await orgnr.fill('923609016');
    await d.locator('[data-tilstand="soker"]').waitFor();
    await orgnr.fill('912345678');
    await d.getByText('Funnet i Brønnøysund: Ærlig Åsmund Øvrebø').waitFor();

    const antall = brreg.oppslag.length;
    // The released answer travels back through the program to the page, which has it once its
    // reply is in; what is saved below shows that it filled nothing.
    const sent = page.waitForResponse((r) => r.url().endsWith('/ipc') && r.request().postData()?.includes('923609016'));
    brreg.slipp('923609016');
    await (await sent).finished();
    assert.deepEqual(brreg.oppslag.slice(-2), ['923609016', '912345678']);
    assert.equal(brreg.oppslag.length, antall);
    assert.deepEqual(await verdier(d), ['Ærlig Åsmund Øvrebø', 'Storgata 1', '9008', 'Tromsø']);
    await d.getByText('Funnet i Brønnøysund: Ærlig Åsmund Øvrebø').waitFor();
    assert.equal(await d.getByText('FJORDLYS', { exact: false }).count(), 0);
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });
    await kort('Ærlig Åsmund Øvrebø').getByText('#1003').waitFor();
    assert.equal(
      sql(app, "SELECT organisasjonsnummer || '|' || adresse FROM kunde WHERE nummer = 1003"),
      '912345678|Storgata 1',
    );
  });

  test('a number the register does not know, and a register failure, are said under the field', async () => {
    const d = await nyKunde();
    await felt(d, 'Organisasjonsnummer (9 sifre)').fill('974 760 673');
    await d.getByText('Ikke funnet i Brønnøysund — du må fylle ut manuelt.').waitFor();
    await felt(d, 'Organisasjonsnummer (9 sifre)').fill('500500500');
    await d.getByText('Nettverksfeil: HTTP 500').waitFor();
    await d.getByRole('button', { name: 'Avbryt' }).click();
    await d.waitFor({ state: 'detached' });
  });

  test('deleting asks first, naming the invoice template that goes with it: no keeps the customer, yes removes both', async () => {
    sql(
      app,
      'INSERT INTO gjentakende_faktura (kunde_id, navn, frekvens, start_dato, neste_dato, opprettet, oppdatert) ' +
        "SELECT id, 'Månedlig service', 'manedlig', '2026-01-01', '2026-02-01', 'x', 'x' FROM kunde WHERE navn = 'Kari Hansen Bygg'",
    );
    const spm =
      'Slett kunde «Kari Hansen Bygg»? Tilknyttede fakturaer beholdes uten kunde-referanse. Kundens fakturamal slettes også.';
    svarJa = false;
    await kort('Kari Hansen Bygg').hover();
    // The question names what goes with the customer, so it comes once the core has said.
    const spurtNaa = page.waitForEvent('dialog');
    await kort('Kari Hansen Bygg').getByRole('button', { name: 'Slett kunde' }).click();
    assert.equal((await spurtNaa).message(), spm);
    assert.equal(await page.getByRole('dialog').count(), 0);
    assert.equal(sql(app, 'SELECT count(*) FROM kunde'), '3');

    svarJa = true;
    await kort('Kari Hansen Bygg').getByRole('button', { name: 'Slett kunde' }).click();
    await kort('Kari Hansen Bygg').waitFor({ state: 'detached' });
    assert.equal(spurt.at(-1), spm);
    assert.equal(sql(app, 'SELECT count(*) FROM kunde'), '2');
    assert.equal(sql(app, 'SELECT count(*) FROM gjentakende_faktura'), '0');
  });

  test('a customer with a quote is not deleted, and the screen says why', async () => {
    const kundeId = Number(sql(app, 'SELECT id FROM kunde WHERE nummer = 1001'));
    await app.invoke('tilbudDb.opprett', {
      tilbud: {
        kundeId,
        tittel: 'Nytt sikringsskap',
        dato: '2026-03-10',
        gyldigTil: '2026-04-10',
        status: 'kladd',
        linjer: [{ beskrivelse: 'Arbeid', antall: '2', enhet: 't', prisPerEnhet: '950', mvaSats: '25' }],
      },
    });
    await kort('FJORDLYS ELEKTRO AS').getByRole('button', { name: 'Slett kunde' }).click();
    await page
      .getByRole('alert')
      .filter({ hasText: 'Kunden har tilbud og kan ikke slettes. Slett tilbudene først.' })
      .waitFor();
    await kort('FJORDLYS ELEKTRO AS').getByText('#1001').waitFor();
    assert.equal(sql(app, 'SELECT count(*) FROM kunde WHERE nummer = 1001'), '1');
    await page.screenshot({ path: join(skjermbilder, 'kunder-liste.png') });
    assert.deepEqual(feil, []);
  });
});
