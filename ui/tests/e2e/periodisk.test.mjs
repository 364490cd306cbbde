// The periodic postings in a real browser against `brakvo --serve` with a fixed clock: an accrual
// that catches up the months since last autumn, its prepayment booked from the card, an asset and
// fixed costs each created in its editor and posted from its section, a second run that posts
// nothing, and the journal listing the vouchers.
// Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { sql } from './support/database.mjs';
import { velgKonto, ventPaaKonto, ventPaaVerdi } from './support/felt.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

// Amounts as nb-NO writes them, with the no-break space between thousands.
const kr = (tekst) => tekst.replace(/ /g, '\u00a0');

describe('the periodic postings', () => {
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];
  const spurt = [];

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-15T10:00:00.000Z' } });
    ({ app, browser } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => {
      spurt.push(d.message());
      void d.accept();
    });
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(
      app,
      `UPDATE konfigurasjon SET synlige_seksjoner = '["dashboard","bokforing","faste_kostnader","eiendeler","periodisering"]'`,
    );
    await page.reload();
  });
  after(() => okt?.stopp());

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const felt = (d, navn) => d.getByLabel(navn, { exact: true });
  const seksjon = (id) => page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();

  test('an accrual started last autumn catches up every month to today in one run, and not twice', async () => {
    await seksjon('periodisering');
    await page.getByText('Ingen periodiseringer enda').waitFor();
    await page.getByRole('button', { name: 'Ny periodisering' }).click();
    const d = dialog('Ny periodisering');
    // Today comes from the core once the editor is open.
    await ventPaaVerdi(felt(d, 'Startdato'), '2026-03-15');
    await felt(d, 'Navn *').fill('Forsikring');
    await felt(d, 'Totalbeløp').fill('6000');
    await felt(d, 'Startdato').fill('2025-11-01');
    await felt(d, 'Antall måneder').fill('6');
    await d.getByTestId('beregnet').getByText(kr('1 000,00 kr')).first().waitFor();
    await d.getByText(/selve betalingen bokfører du selv/).waitFor();
    await page.screenshot({ path: join(skjermbilder, 'periodisering-editor.png') });
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    // Nothing posted yet: five months are due (November to March) and the prepayment is not booked.
    const kort = page.getByTestId('periodisering-kort');
    await kort.getByText('0/6 mnd').waitFor();
    await kort.getByText(/5 mnd ikke bokført/).waitFor();
    await kort
      .getByText(kr('Forskuddsbetalingen er ikke bokført: konto 1740 har ingen debet på minst 6 000,00 kr.'))
      .waitFor();
    await page.getByRole('button', { name: 'Bokfør t.o.m. Mar 2026' }).click();
    await page.getByText(`✓ Bokført 5 periodiseringer t.o.m. Mar 2026, totalt ${kr('5 000,00 kr')}`).waitFor();
    assert.equal(spurt.at(-1), 'Bokfør manglende periodiseringer t.o.m. Mar 2026 for alle aktive planer?');
    // Each month its own voucher on its last day, in its own year's series.
    assert.equal(
      sql(app, "SELECT group_concat(nummer || ' ' || dato, ', ') FROM (SELECT * FROM bilag ORDER BY id)"),
      '1-2025 2025-11-30, 2-2025 2025-12-31, 1-2026 2026-01-31, 2-2026 2026-02-28, 3-2026 2026-03-31',
    );
    await kort.getByText('5/6 mnd').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'periodisering-liste.png') });

    await page.getByRole('button', { name: 'Bokfør t.o.m. Mar 2026' }).click();
    await page.getByText(`✓ Bokført 0 periodiseringer t.o.m. Mar 2026, totalt ${kr('0,00 kr')}`).waitFor();
    assert.equal(sql(app, 'SELECT count(*) FROM bilag'), '5');

    // "Bokfør kjøpet" opens the voucher dialog on the prepayment; the owner picks how it was paid.
    await kort.getByRole('button', { name: 'Bokfør kjøpet' }).click();
    const bilag = dialog('Nytt bilag');
    assert.equal(await bilag.getByLabel('Dato', { exact: true }).inputValue(), '2025-11-01');
    assert.equal(await bilag.getByPlaceholder(/^F\.eks\./).inputValue(), 'Forskuddsbetaling Forsikring');
    const rader = bilag.locator('.linjetabell tbody tr');
    // The line's account is named once the dialog has read the accounts.
    await ventPaaKonto(rader.nth(0), 1740);
    assert.match(await rader.nth(0).locator('td').nth(1).locator('input').inputValue(), /^6\s?000(,00)?$/);
    await velgKonto(rader.nth(1), 1920);
    await rader.nth(1).locator('td').nth(2).locator('input').fill('6000');
    await bilag.getByTestId('sum-kredit').filter({ hasText: '6' }).waitFor();
    await bilag.getByRole('button', { name: 'Poster bilag' }).click();
    await bilag.waitFor({ state: 'detached' });
    // The card reads the plan again once the dialog has closed: the warning goes with that read.
    await kort.getByTestId('kjop-varsel').waitFor({ state: 'detached' });
    await kort.getByText('5/6 mnd').waitFor();
    assert.equal(sql(app, "SELECT nummer FROM bilag WHERE beskrivelse = 'Forskuddsbetaling Forsikring'"), '3-2025');
  });

  test('an asset bought last year is depreciated for both years at once', async () => {
    await seksjon('eiendeler');
    await page.getByText('Ingen eiendeler enda').waitFor();
    await page.getByRole('button', { name: 'Ny eiendel' }).click();
    const d = dialog('Ny eiendel');
    await felt(d, 'Navn *').fill('MacBook');
    await felt(d, 'Kjøpsdato').fill('2025-06-01');
    await felt(d, 'Kjøpsbeløp (eks. mva)').fill('36000');
    await felt(d, 'Levetid (år)').fill('3');
    await d.getByTestId('beregnet').getByText(kr('12 000,00 kr')).waitFor();
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    await page.getByTestId('eiendel-kort').getByText('1/3 år').waitFor();
    await page
      .getByTestId('eiendel-kort')
      .getByText(kr('Kjøpet er ikke bokført: konto 1230 har ingen debet på minst 36 000,00 kr.'))
      .waitFor();
    await page.getByRole('button', { name: 'Bokfør avskrivning 2026' }).click();
    await page.getByText(`✓ Bokført 2 avskrivninger t.o.m. 2026, totalt ${kr('24 000,00 kr')}`).waitFor();
    assert.equal(
      sql(app, "SELECT group_concat(nummer || ' ' || dato, ', ') FROM bilag WHERE beskrivelse LIKE 'Avskrivning%'"),
      '4-2025 2025-12-31, 4-2026 2026-12-31',
    );
    await page.screenshot({ path: join(skjermbilder, 'eiendeler-liste.png') });
  });

  test('editing the asset after its postings asks first, with what is posted before and after the change', async () => {
    await page.getByTestId('eiendel-kort').click();
    const d = dialog('Rediger eiendel');
    await felt(d, 'Kjøpsbeløp (eks. mva)').fill('48000');
    const foer = spurt.length;
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });
    assert.equal(spurt.length, foer + 1);
    const sporsmaal = spurt.at(-1);
    assert.ok(
      sporsmaal.startsWith(`Eiendelen har bokførte avskrivninger for 2025 og 2026, til sammen ${kr('24 000,00 kr')}.`),
      sporsmaal,
    );
    assert.ok(sporsmaal.includes(`før endringen: 2027: ${kr('12 000,00 kr')}`), sporsmaal);
    assert.ok(sporsmaal.includes(`etter endringen: 2027: ${kr('24 000,00 kr')}`), sporsmaal);
    assert.equal(sql(app, "SELECT kjop_beloep FROM eiendel WHERE navn = 'MacBook'"), '48000');
    assert.equal(sql(app, 'SELECT group_concat(beloep) FROM avskrivning ORDER BY periode_aar'), '12000,12000');
  });

  test('a fixed cost three months behind is posted for each month with its standard receipt', async () => {
    await seksjon('faste_kostnader');
    await page.getByText('Ingen faste kostnader enda').waitFor();
    await page.getByRole('button', { name: 'Ny fast kostnad' }).click();
    const d = dialog('Ny fast kostnad');
    await felt(d, 'Navn *').fill('Spotify Premium');
    await felt(d, 'Leverandør').fill('Spotify AB');
    await felt(d, 'Beløp (eks. mva)').fill('100');
    await felt(d, 'Neste forfall').fill('2026-01-01');
    // A pick list's accessible name holds its chosen option too, so it is found by its label's text.
    const motkonto = d.locator('label', { hasText: 'Hvordan betaler du? (motkonto)' }).locator('select');
    // The payment accounts come from the core; until then the list holds the bare number.
    await motkonto
      .locator('option:checked')
      .filter({ hasText: /^2061 .*← privat kort$/ })
      .waitFor({ state: 'attached' });
    await d.getByTestId('kvittering-velger').setInputFiles({
      name: 'avtale.pdf',
      mimeType: 'application/pdf',
      buffer: Buffer.from('%PDF-1.4\n%%EOF\n'),
    });
    await d.getByTestId('standard-kvittering').getByText('avtale.pdf').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'fast-kostnad-editor.png') });
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    await page.getByTestId('kostnad-kort').getByText('3 forfalt — bokfør').waitFor();
    await page.getByText('1 totalt · 3 forfalt nå').waitFor();
    await page.getByRole('button', { name: `Bokfør 3 forfalte (${kr('375,00 kr')})` }).click();
    await page.getByText('✓ Bokført 3 kostnader').waitFor();
    assert.equal(spurt.at(-1), `Bokfør 3 forfalte kostnader for ${kr('375,00 kr')} (inkl. mva)?`);
    assert.equal(sql(app, 'SELECT neste_forfall FROM fast_kostnad'), '2026-04-01');
    assert.equal(
      sql(
        app,
        "SELECT group_concat(b.dato || ' ' || v.filnavn || ' ' || v.mime_type, ', ') FROM vedlegg v JOIN bilag b ON b.id = v.bilag_id WHERE b.beskrivelse = 'Spotify Premium (Spotify AB)'",
      ),
      '2026-01-01 avtale.pdf application/pdf, 2026-02-01 avtale.pdf application/pdf, 2026-03-01 avtale.pdf application/pdf',
    );
    await page.getByTestId('kostnad-kort').getByText('Aktiv', { exact: true }).waitFor();
    assert.equal(await page.getByRole('button', { name: /^Bokfør \d+ forfalte/ }).count(), 0);
  });

  test('the journal lists the posted vouchers', async () => {
    await seksjon('bokforing');
    for (const tekst of [
      'Periodisering Forsikring (Nov 2025)',
      'Periodisering Forsikring (Mar 2026)',
      'Avskrivning MacBook (år 1 av 3)',
      'Avskrivning MacBook (år 2 av 3)',
      'Spotify Premium (Spotify AB)',
    ])
      await page
        .getByTestId('bilag-rad')
        .filter({ has: page.getByText(tekst, { exact: true }) })
        .first()
        .waitFor();
    await page.screenshot({ path: join(skjermbilder, 'periodisk-journal.png') });
    assert.deepEqual(feil, []);
  });
});
