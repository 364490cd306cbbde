// The invoice's whole road through the screens against `brakvo --serve`: the customer made on the
// customer screen, the invoice written in the editor, edited, booked, paid and credited from the
// detail, its PDF saved through the (scripted) save dialog, sent through a stand-in of the
// vendor's mail relay on loopback, and handed to a stand-in of the desktop's mail program; the
// journal then holds the three vouchers.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { ventPaaVerdi } from './support/felt.mjs';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startOkt } from './support/okt.mjs';

const TOKEN = 'e2e-tilgang';

// Records every request to the relay and answers 200, or the next queued failure.
function startRelay() {
  const mottatt = [];
  const feilSvar = [];
  const tjener = createServer((req, res) => {
    let kropp = '';
    req.on('data', (d) => (kropp += d));
    req.on('end', () => {
      mottatt.push({ sti: req.url, type: req.headers['content-type'], kropp: JSON.parse(kropp) });
      const [status, svar] = feilSvar.shift() ?? [200, '{"ok":true}'];
      res.writeHead(status, { 'Content-Type': 'application/json' }).end(svar);
    });
  });
  return new Promise((ok) =>
    tjener.listen(0, '127.0.0.1', () =>
      ok({ tjener, mottatt, feilSvar, url: `http://127.0.0.1:${tjener.address().port}` }),
    ),
  );
}

describe('invoicing', () => {
  let okt;
  let app;
  let browser;
  let page;
  let relay;
  let mappe;
  const feil = [];
  const sporsmaal = [];
  let svarJa = true;

  before(async () => {
    relay = await startRelay();
    okt = await startOkt((mappe) => {
      // The mail program: records its arguments one per NUL; fails while "skal-feile" exists.
      const xdgEmail = join(mappe, 'bin', 'xdg-email');
      mkdirSync(join(mappe, 'bin'));
      mkdirSync(join(mappe, 'valgt'));
      writeFileSync(
        xdgEmail,
        `#!/bin/sh\nif [ -e '${mappe}/skal-feile' ]; then echo 'ingen e-postklient satt opp' >&2; exit 3; fi\n` +
          `for a in "$@"; do printf '%s\\0' "$a"; done > '${mappe}/argumenter'\n`,
      );
      chmodSync(xdgEmail, 0o755);
      return {
        svar: { lagre: join(mappe, 'valgt', 'faktura.pdf') },
        env: {
          BRAKVO_LEVERANDOR_URL: relay.url,
          BRAKVO_LEVERANDOR_TOKEN: TOKEN,
          PATH: `${join(mappe, 'bin')}:${process.env.PATH}`,
        },
      };
    });
    ({ app, browser, mappe } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => {
      sporsmaal.push(d.message());
      void (svarJa ? d.accept() : d.dismiss());
    });
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    const firma = await app.invoke('firmaDb.hent');
    await app.invoke('firmaDb.oppdater', {
      id: firma.id,
      endring: {
        navn: 'Bjørkås Snekkeri',
        epost: 'post@bjorkas.no',
        organisasjonsnummer: '974760673',
        mvaRegistrert: true,
      },
    });
    const konfig = await app.invoke('konfigurasjonDb.hent');
    await app.invoke('konfigurasjonDb.oppdaterSynligeSeksjoner', {
      id: konfig.id,
      seksjoner: ['dashboard', 'bokforing', 'fakturering', 'kunder'],
    });
    await page.reload();

    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.getByRole('button', { name: 'Ny kunde' }).click();
    const kunde = page.getByRole('dialog', { name: 'Ny kunde' });
    await kunde.getByLabel('Firmanavn / navn *', { exact: false }).fill('Ola Nordmann AS');
    await kunde.getByLabel('E-post', { exact: false }).fill('ola@nordmann.no');
    await kunde.getByRole('button', { name: 'Lagre' }).click();
    await kunde.waitFor({ state: 'detached' });
    await page.locator('nav.sidemeny button[data-seksjon="fakturering"]').click();
  });

  after(async () => {
    await okt?.stopp();
    relay?.tjener.close();
  });

  const detalj = () => page.getByRole('dialog', { name: /^Faktura \d+$/ });
  const bekreftelse = () => detalj().getByRole('status');

  test('a new invoice is written in the editor and listed', async () => {
    await page.getByText('Ingen fakturaer enda').waitFor();
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const editor = page.getByRole('dialog', { name: 'Ny faktura' });
    await editor.getByLabel('Kunde *').selectOption({ label: 'Ola Nordmann AS' });
    await editor.getByPlaceholder('Beskrivelse').fill('Montering kjøkken');
    await editor.getByPlaceholder('1', { exact: true }).fill('2');
    await editor.getByPlaceholder('0,00').fill('1000');
    // The company is VAT-registered: a new line is at 25 % without being told.
    assert.equal(await editor.getByLabel('MVA', { exact: true }).inputValue(), '25');
    await editor.getByRole('button', { name: 'Lagre kladd' }).click();
    await editor.waitFor({ state: 'detached' });

    const rad = page.getByTestId('fakturering-rad');
    await rad.waitFor();
    assert.equal(await page.getByTestId('antall-fakturaer').textContent(), '1 faktura');
    assert.match(
      (await rad.textContent()).replace(/\s+/g, ' '),
      /Ola Nordmann ASKladd1001 · Forfall \d\d\.\d\d\.\d{4}2 500,00 kr/,
    );
  });

  test('the search filters in the core and the keyboard reaches it', async () => {
    await page.keyboard.press('Control+f');
    const sok = page.getByPlaceholder('Søk i fakturaer (Ctrl+F)');
    assert.equal(await sok.evaluate((e) => e === document.activeElement), true);
    await sok.fill('zzz');
    await page.getByText('Ingen fakturaer matcher «zzz»').waitFor();
    assert.equal(await page.getByTestId('antall-fakturaer').textContent(), '0 av 1 faktura');
    await page.getByRole('button', { name: 'Tøm søk' }).first().click();
    await sok.fill('2 500');
    await page.getByText('1 av 1 faktura').waitFor();
    await sok.press('Escape');
    assert.equal(await sok.inputValue(), '');
    await page.getByText('1 faktura', { exact: true }).waitFor();
  });

  test('editing, booking, payment on its own date and a credit note from the detail', async () => {
    const iDag = await app.invoke('klokke.iDag');
    const dagerFor = (n) => {
      const d = new Date(`${iDag}T12:00:00Z`);
      d.setUTCDate(d.getUTCDate() - n);
      return d.toISOString().slice(0, 10);
    };
    await page.getByTestId('fakturering-rad').click();
    await detalj().getByRole('button', { name: 'Rediger' }).click();
    const editor = page.getByRole('dialog', { name: 'Rediger faktura 1001' });
    await editor.getByLabel('Fakturadato').fill(dagerFor(10));
    await editor.getByLabel('Notat (vises på faktura)').fill('Takk for oppdraget');
    await editor.getByRole('button', { name: 'Lagre kladd' }).click();
    await editor.waitFor({ state: 'detached' });
    await bekreftelse().getByText('✓ Faktura oppdatert ✓').waitFor();
    await detalj().getByText('Takk for oppdraget').waitFor();

    await detalj().getByRole('button', { name: 'Bokfør faktura' }).click();
    await bekreftelse()
      .getByText(/^✓ Bokført som bilag \d+-\d{4}$/)
      .waitFor();
    await detalj()
      .getByText(/^Bilag \d+-\d{4}$/)
      .waitFor();
    await detalj().getByText('Sendt', { exact: true }).waitFor();
    assert.equal(await detalj().getByRole('button', { name: 'Bokfør faktura' }).count(), 0);

    // The payment is asked for its day: today to begin with, never before the invoice date.
    await detalj().getByRole('button', { name: 'Marker som betalt' }).click();
    const betaling = page.getByRole('dialog', { name: 'Marker som betalt' });
    // Today and the bank accounts come from the core once the dialog is open.
    await ventPaaVerdi(betaling.getByLabel('Innbetalingsdato'), iDag);
    await ventPaaVerdi(betaling.getByLabel('Bankkonto'), '1920');
    await betaling.getByLabel('Innbetalingsdato').fill(dagerFor(11));
    await betaling.getByRole('button', { name: 'Registrer innbetaling' }).click();
    const [aa, mm, dd] = dagerFor(10).split('-');
    await betaling
      .getByRole('alert')
      .getByText(`Innbetalingsdatoen kan ikke være før fakturadatoen (${dd}.${mm}.${aa}).`)
      .waitFor();
    await betaling.getByLabel('Innbetalingsdato').fill(dagerFor(3));
    await betaling.getByRole('button', { name: 'Registrer innbetaling' }).click();
    await betaling.waitFor({ state: 'detached' });
    const innbetalt = await bekreftelse()
      .getByText(/^✓ Innbetaling bokført som bilag \d+-\d{4}$/)
      .textContent();
    const bilag = await app.invoke('bilagDb.finnByNummer', { nummer: innbetalt.split(' ').at(-1) });
    assert.equal(bilag.dato, dagerFor(3));
    await detalj().getByText('Betalt', { exact: true }).waitFor();
    assert.equal(await detalj().getByRole('button', { name: 'Rediger' }).count(), 0);

    svarJa = false;
    await detalj().getByRole('button', { name: 'Lag kreditnota' }).click();
    assert.equal(
      sporsmaal.at(-1),
      'Lag kreditnota for faktura 1001?\n\nDette oppretter en ny faktura med negative beløp som kansellerer den opprinnelige, og bokfører motsatt regnskapseffekt. Originalfaktura får status «kreditert».',
    );
    assert.equal((await app.invoke('fakturaDb.alle')).length, 1, 'no: nothing made');
    svarJa = true;
    await detalj().getByRole('button', { name: 'Lag kreditnota' }).click();
    await bekreftelse().getByText('✓ Kreditnota opprettet').waitFor();
    await detalj().getByText('Kreditert av kreditnota nr. 1002').waitFor();
    assert.equal(await detalj().getByRole('button', { name: 'Lag kreditnota' }).count(), 0);
    await detalj().getByRole('button', { name: 'Lukk' }).click();

    await page.getByText('2 fakturaer', { exact: true }).waitFor();
    const rader = await page.getByTestId('fakturering-rad').allTextContents();
    assert.match(
      rader[0].replace(/\s+/g, ' '),
      // A credit note is credited: no due pill and no due date.
      /Ola Nordmann ASKreditert1002−2 500,00 kr$/,
    );
    assert.match(rader[1], /Kreditert/);

    await page.getByTestId('fakturering-rad').first().click();
    const nota = page.getByRole('dialog', { name: 'Faktura 1002' });
    await nota.getByText('Kreditnota — krediterer faktura nr. 1001').waitFor();
    assert.match(await nota.locator('h2').textContent(), /^Kreditnota 1002/);
    assert.equal(await nota.getByRole('button', { name: 'Rediger' }).count(), 0);
    assert.equal(await nota.getByRole('button', { name: 'Lag kreditnota' }).count(), 0);
    assert.equal(await nota.getByRole('button', { name: 'Marker som betalt' }).count(), 0);
    assert.doesNotMatch(await nota.locator('header').textContent(), /forfall/);
    await nota.getByRole('button', { name: 'Lukk' }).click();
  });

  test('the PDF is saved where the save dialog points, and opened', async () => {
    await page.getByTestId('fakturering-rad').nth(1).click();
    await detalj().getByRole('button', { name: 'Lagre PDF som...' }).click();
    await bekreftelse().getByText('✓ PDF lagret').waitFor();
    const pdf = join(mappe, 'valgt', 'faktura.pdf');
    assert.ok(existsSync(pdf));
    assert.equal(readFileSync(pdf).subarray(0, 4).toString(), '%PDF');

    rmSync(pdf);
    await detalj().getByRole('button', { name: 'Lagre og åpne PDF' }).click();
    // The earlier confirmation may still show: the opener's line marks this save as done.
    await ventPaaUtdata(app, (ut) => ut.includes(`opener: sti ${pdf}`));
    assert.ok(existsSync(pdf));
  });

  test('sending through the relay stores the time; its refusal keeps the dialog open', async () => {
    await detalj().getByRole('button', { name: 'Send på e-post' }).click();
    const epost = page.getByRole('dialog', { name: 'Send faktura på e-post' });
    await epost.getByText('Send faktura 1001 på e-post').waitFor();
    assert.equal(await epost.getByLabel('Til').inputValue(), 'ola@nordmann.no');
    assert.equal(await epost.getByLabel('Emne').inputValue(), 'Faktura 1001 fra Bjørkås Snekkeri');
    assert.match(
      await epost.getByLabel('Melding').inputValue(),
      /^Hei Ola,\n\nVedlagt finner du faktura 1001 på 2\u00a0500,00\u00a0kr/,
    );
    await epost.getByText('Faktura-1001-Ola Nordmann AS.pdf legges ved automatisk').waitFor();

    relay.feilSvar.push([422, '{"feil":"Ugyldig mottaker"}']);
    await epost.getByRole('button', { name: 'Send på e-post' }).click();
    await epost.getByRole('alert').getByText('Ugyldig mottaker').waitFor();

    await epost.getByLabel('Emne').fill('Faktura 1001 — takk for oppdraget');
    await epost.getByRole('button', { name: 'Send på e-post' }).click();
    await epost.waitFor({ state: 'detached' });
    await bekreftelse().getByText('✓ Faktura sendt på e-post ✓').waitFor();
    await detalj()
      .getByText(/Sendt på e-post \d{1,2}\. \w+ \d{4}/)
      .waitFor();

    const { sti, type, kropp } = relay.mottatt.at(-1);
    assert.equal(sti, '/api/send-faktura');
    assert.equal(type, 'application/json');
    assert.deepEqual(Object.keys(kropp).sort(), [
      'belop',
      'emne',
      'faktura_nummer',
      'farge',
      'forfall',
      'fra_navn',
      'pdf_base64',
      'svar_til',
      'tekst',
      'til_epost',
      'token',
    ]);
    assert.equal(kropp.token, TOKEN);
    assert.equal(kropp.til_epost, 'ola@nordmann.no');
    assert.equal(kropp.emne, 'Faktura 1001 — takk for oppdraget');
    assert.equal(kropp.faktura_nummer, 1001);
    assert.equal(kropp.belop, '2\u00a0500,00\u00a0kr');
    assert.equal(kropp.fra_navn, 'Bjørkås Snekkeri');
    assert.equal(kropp.svar_til, 'post@bjorkas.no');
    assert.match(kropp.forfall, /^\d\d\.\d\d\.\d{4}$/);
    assert.equal(Buffer.from(kropp.pdf_base64, 'base64').subarray(0, 4).toString(), '%PDF');
    assert.equal(relay.mottatt.length, 2);
  });

  test('the mail program gets the prepared message, and its failure is shown', async () => {
    await detalj().getByRole('button', { name: 'Send på e-post' }).click();
    const epost = page.getByRole('dialog', { name: 'Send faktura på e-post' });
    writeFileSync(join(mappe, 'skal-feile'), '');
    await epost.getByRole('button', { name: 'Åpne i e-postklient' }).click();
    // The owner reads what is missing and the way round; the program's own words go to the log.
    await epost
      .getByRole('alert')
      .getByText(
        'Fant ikke noe e-postprogram som kunne åpne meldingen. Lagre PDF-en med «Lagre PDF som...» og legg den ved i e-posten selv.',
      )
      .waitFor();
    // The log line travels on its own pipe and may come after the page has the answer.
    await ventPaaUtdata(app, (ut) => ut.includes('ingen e-postklient satt opp'));

    rmSync(join(mappe, 'skal-feile'));
    await epost.getByRole('button', { name: 'Åpne i e-postklient' }).click();
    await epost.waitFor({ state: 'detached' });
    const argumenter = readFileSync(join(mappe, 'argumenter'), 'utf8').split('\0').slice(0, -1);
    assert.equal(argumenter.length, 7);
    assert.deepEqual(argumenter.slice(0, 2), ['--subject', 'Faktura 1001 fra Bjørkås Snekkeri']);
    assert.equal(argumenter[2], '--body');
    assert.match(argumenter[3], /^Hei Ola,/);
    assert.equal(argumenter[4], '--attach');
    // The PDF lies in the run's private folder, readable by the owner alone.
    assert.match(argumenter[5], /\/brakvo-\w{6}\/Faktura-1001-Ola Nordmann AS\.pdf$/);
    assert.equal(readFileSync(argumenter[5]).subarray(0, 4).toString(), '%PDF');
    assert.equal(statSync(dirname(argumenter[5])).mode & 0o777, 0o700);
    assert.equal(statSync(argumenter[5]).mode & 0o777, 0o600);
    assert.equal(argumenter[6], 'ola@nordmann.no');
    assert.equal(relay.mottatt.length, 2, 'nothing went through the relay');
    await detalj().getByRole('button', { name: 'Lukk' }).click();
  });

  test('the journal holds the booking, the payment and the credit note', async () => {
    await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
    await page.getByText('3 bilag totalt').waitFor();
    const tekst = (await page.getByTestId('bilag-rad').allTextContents()).join('\n');
    assert.match(tekst, /Kreditnota faktura 1001/);
    assert.deepEqual(feil, []);
  });
});
