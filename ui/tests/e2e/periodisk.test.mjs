// The periodic postings in a real browser against `brakvo --serve` with a fixed clock: an accrual,
// an asset and a fixed cost each created in its editor and posted from its section, a second run
// that posts nothing, and the journal listing the vouchers.
// Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { startBrakvo } from './support/brakvo.mjs';
import { launchChromium } from './support/chromium.mjs';
import { sql } from './support/database.mjs';

const skjermbilder = process.env.BRAKVO_SKJERMBILDER || join(tmpdir(), 'brakvo-skjermbilder');
mkdirSync(skjermbilder, { recursive: true });

// Amounts as nb-NO writes them, with the no-break space between thousands.
const kr = (tekst) => tekst.replace(/ /g, '\u00a0');

describe('the periodic postings', () => {
  let app;
  let browser;
  let page;
  const feil = [];
  const spurt = [];

  before(async () => {
    app = await startBrakvo({ env: { BRAKVO_NOW: '2026-03-15T10:00:00.000Z' } });
    browser = await launchChromium();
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
  after(async () => {
    await browser?.close();
    await app?.stop();
  });

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const felt = (d, navn) => d.getByLabel(navn, { exact: true });
  const seksjon = (id) => page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();

  test('an accrual is saved, posted for the current month and not posted twice', async () => {
    await seksjon('periodisering');
    await page.getByText('Ingen periodiseringer enda').waitFor();
    await page.getByRole('button', { name: 'Ny periodisering' }).click();
    const d = dialog('Ny periodisering');
    await felt(d, 'Navn *').fill('Forsikring 2026');
    await felt(d, 'Totalbeløp').fill('12000');
    assert.equal(await felt(d, 'Startdato').inputValue(), '2026-03-15');
    await d.getByTestId('beregnet').getByText(kr('1 000,00 kr')).first().waitFor();
    await page.screenshot({ path: join(skjermbilder, 'periodisering-editor.png') });
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    await page.getByTestId('periodisering-kort').getByText('1/12 mnd').waitFor();
    await page.getByRole('button', { name: 'Bokfør Mar 2026' }).click();
    await page.getByText(`✓ Bokført 1 periodiseringer for Mar 2026, totalt ${kr('1 000,00 kr')}`).waitFor();
    assert.equal(spurt.at(-1), 'Bokfør periodisering for Mar 2026?');
    assert.equal(sql(app, "SELECT nummer || ' ' || dato FROM bilag"), '1-2026 2026-03-31');
    await page.screenshot({ path: join(skjermbilder, 'periodisering-liste.png') });

    await page.getByRole('button', { name: 'Bokfør Mar 2026' }).click();
    await page.getByText(`✓ Bokført 0 periodiseringer for Mar 2026, totalt ${kr('0,00 kr')}`).waitFor();
    assert.equal(sql(app, 'SELECT count(*) FROM bilag'), '1');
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
    await page.getByRole('button', { name: 'Bokfør avskrivning 2026' }).click();
    await page.getByText(`✓ Bokført 2 avskrivninger t.o.m. 2026, totalt ${kr('24 000,00 kr')}`).waitFor();
    assert.equal(
      sql(app, "SELECT group_concat(nummer || ' ' || dato, ', ') FROM bilag WHERE beskrivelse LIKE 'Avskrivning%'"),
      '1-2025 2025-12-31, 2-2026 2026-12-31',
    );
    await page.screenshot({ path: join(skjermbilder, 'eiendeler-liste.png') });
  });

  test('a due fixed cost is posted with its standard receipt and its due date moved on', async () => {
    await seksjon('faste_kostnader');
    await page.getByText('Ingen faste kostnader enda').waitFor();
    await page.getByRole('button', { name: 'Ny fast kostnad' }).click();
    const d = dialog('Ny fast kostnad');
    await felt(d, 'Navn *').fill('Spotify Premium');
    await felt(d, 'Leverandør').fill('Spotify AB');
    await felt(d, 'Beløp (eks. mva)').fill('100');
    await felt(d, 'Neste forfall').fill('2026-03-01');
    // A pick list's accessible name holds its chosen option too, so it is found by its label's text.
    const motkonto = d.locator('label', { hasText: 'Hvordan betaler du? (motkonto)' }).locator('select');
    assert.match(await motkonto.evaluate((s) => s.options[s.selectedIndex].textContent), /^2061 .*← privat kort$/);
    await d.getByTestId('kvittering-velger').setInputFiles({
      name: 'avtale.pdf',
      mimeType: 'application/pdf',
      buffer: Buffer.from('%PDF-1.4\n%%EOF\n'),
    });
    await d.getByTestId('standard-kvittering').getByText('avtale.pdf').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'fast-kostnad-editor.png') });
    await d.getByRole('button', { name: 'Lagre' }).click();
    await d.waitFor({ state: 'detached' });

    await page.getByTestId('kostnad-kort').getByText('Forfalt — bokfør').waitFor();
    await page.getByRole('button', { name: `Bokfør 1 forfalte (${kr('125,00 kr')})` }).click();
    await page.getByText('✓ Bokført 1 kostnader').waitFor();
    assert.equal(spurt.at(-1), `Bokfør 1 forfalte kostnader for ${kr('125,00 kr')} (inkl. mva)?`);
    assert.equal(sql(app, 'SELECT neste_forfall FROM fast_kostnad'), '2026-04-01');
    assert.equal(
      sql(
        app,
        "SELECT v.filnavn || ' ' || v.mime_type FROM vedlegg v JOIN bilag b ON b.id = v.bilag_id WHERE b.beskrivelse = 'Spotify Premium (Spotify AB)'",
      ),
      'avtale.pdf application/pdf',
    );
    await page.getByTestId('kostnad-kort').getByText('Aktiv', { exact: true }).waitFor();
    assert.equal(await page.getByRole('button', { name: /^Bokfør \d+ forfalte/ }).count(), 0);
  });

  test('the journal lists the posted vouchers', async () => {
    await seksjon('bokforing');
    for (const tekst of [
      'Periodisering Forsikring 2026 (Mar 2026)',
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
