// The start screen in a real browser against `brakvo --serve` with a fixed clock: the figures of a
// small book, the reminder mail of an overdue invoice, a draft written into the file by a stand-in
// for the assistant's connector (another process, plain SQL, as the connector writes) showing up
// in the AI panel by itself, approved there, and the journal listing its voucher as posted; and in
// a new year before last year's year-end is run, the screen saying so, the bank balance starting
// from last year's closing meanwhile, and the link that runs it.
// Screenshots go to BRAKVO_SKJERMBILDER (default <tmp>/brakvo-skjermbilder).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { poster } from './support/bok.mjs';
import { sql } from './support/database.mjs';
import { nySide } from './support/side.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

const kr = (tekst) => tekst.replace(/ /g, '\u00a0');

// What the connector writes for a receipt it has read: an unposted voucher with its lines and one
// waiting row that announces it.
const UTKAST = `
INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
  SELECT (MAX(sekvensnummer) + 1) || '-2026', MAX(sekvensnummer) + 1, 2026, '2026-03-14', 'Kontorrekvisita fra AI', 0,
         '2026-03-15T09:00:00.000Z' FROM bilag WHERE regnskapsaar = 2026;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
  SELECT (SELECT id FROM bilag WHERE beskrivelse = 'Kontorrekvisita fra AI'), id, '400', '0', 'Papir' FROM konto WHERE nummer = 6800;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
  SELECT (SELECT id FROM bilag WHERE beskrivelse = 'Kontorrekvisita fra AI'), id, '0', '400', 'Papir' FROM konto WHERE nummer = 1920;
INSERT INTO ai_aktivitet (type, tittel, detalj, ref_bilag_id, opprettet)
  VALUES ('bilag_kvittering', 'Kvittering: kontorrekvisita', '400 kr fra Clas Ohlson',
          (SELECT id FROM bilag WHERE beskrivelse = 'Kontorrekvisita fra AI'), '2026-03-15T09:00:00.000Z');
`;

describe('the start screen', () => {
  let okt;
  let app;
  let browser;
  let page;

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-15T10:00:00.000Z' } });
    ({ app, browser } = okt);
    page = await nySide(browser, { viewport: { width: 1280, height: 1000 } });
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    sql(
      app,
      `UPDATE konfigurasjon SET onboarding_fullfort = 1, synlige_seksjoner = '["dashboard","bokforing","fakturering"]';
       UPDATE firma SET navn = 'Snekker Hansen';
       INSERT INTO kunde (nummer, navn, epost, opprettet) VALUES (1001, 'Betaler AS', 'post@betaler.no', 'x');
       INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, opprettet)
         VALUES (1001, (SELECT id FROM kunde), '2026-02-01', '2026-02-15', 'x');
       INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats)
         VALUES ((SELECT id FROM faktura), 'Arbeid', '1', '1000', '25');
       INSERT INTO fast_kostnad (navn, beloep, mva_sats, konto_nr, neste_forfall, aktiv, opprettet)
         VALUES ('Husleie', '1000', '25', 6300, '2026-03-20', 1, 'x');`,
    );
    await app.invoke('fakturaBokforing.bokforFaktura', { fakturaId: Number(sql(app, 'SELECT id FROM faktura')) });
    await poster(app, '2026-03-01', 'Kontantsalg', [
      [1920, '5000', '0', 0],
      [3000, '0', '5000', 3],
    ]);
    await page.reload();
  });
  after(() => okt?.stopp());

  const flis = (tittel) => page.getByTestId('nokkeltall').filter({ hasText: tittel });

  test('shows the figures of the book, the overdue invoice with its reminder and the cost falling due', async () => {
    await page.getByRole('heading', { name: 'Snekker Hansen' }).waitFor();
    assert.equal(
      await page.getByText(/^Oversikt for 2026/).textContent(),
      'Oversikt for 2026 · Oppdatert 15. mars 2026',
    );
    assert.match(await flis('Bankbalanse').textContent(), new RegExp(kr('5 000,00 kr')));
    assert.match(await flis('Omsetning i år').textContent(), new RegExp(kr('6 000,00 kr')));
    assert.match(await flis('Forfalte').textContent(), new RegExp(`${kr('1 250,00 kr')}1 faktura`));
    assert.match(await flis('Til mottakelse').textContent(), /0 fakturaer/);

    const forfalt = page.getByTestId('forfalt-faktura');
    assert.match(await forfalt.textContent(), /Faktura 1001 — Betaler AS28 dager forfalt · forfall 15\.02\.2026/);
    const lenke = new URL(await forfalt.getByRole('link', { name: 'Send påminnelse' }).getAttribute('href'));
    assert.equal(lenke.protocol, 'mailto:');
    assert.equal(lenke.pathname, 'post@betaler.no');
    assert.equal(lenke.searchParams.get('subject'), 'Påminnelse: faktura 1001');
    assert.match(
      lenke.searchParams.get('body'),
      new RegExp(`^Hei,\r\n\r\nVi vil minne om at faktura 1001 på ${kr('1 250,00 kr')}`),
    );

    assert.match(
      await page.getByTestId('fast-kostnad-forfall').textContent(),
      new RegExp(`HusleieOm 5 dager · 20\\.03\\.2026${kr('1 250,00 kr')}`),
    );
    await page.getByRole('heading', { name: 'Sett av til skatt' }).waitFor();
    await page.getByText('Inntekt og kostnad — siste 12 måneder').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'dashboard.png'), fullPage: true });
  });

  test('"Ny faktura" opens the invoice editor', async () => {
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const editor = page.getByRole('dialog', { name: 'Ny faktura' });
    await editor.getByLabel('Kunde *').waitFor();
    await page.keyboard.press('Escape');
    await editor.waitFor({ state: 'detached' });
  });

  test('a draft the connector writes shows up by itself, is approved there, and the journal lists it posted', async () => {
    assert.equal(await page.getByRole('region', { name: 'AI-aktivitet' }).count(), 0);
    sql(app, UTKAST);
    const rad = page.getByTestId('ai-rad').filter({ hasText: 'Kvittering: kontorrekvisita' });
    // The panel reads the books on its own every few seconds: wait for the row, not for a time.
    await rad.waitFor();
    await page.getByText('1 venter på deg').waitFor();
    await rad.getByRole('button', { name: 'Se' }).click();
    assert.match(await rad.getByRole('table', { name: 'Bilagslinjer' }).textContent(), /^6800 Kontorrekvisita/);
    await page.screenshot({ path: join(skjermbilder, 'dashboard-ai-utkast.png'), fullPage: true });

    await rad.getByRole('button', { name: 'Bokfør' }).click();
    await rad.getByText('Fullført av deg').waitFor();
    assert.equal(await rad.getByRole('button', { name: 'Bokfør' }).count(), 0);
    assert.equal(sql(app, 'SELECT status FROM ai_aktivitet'), 'fullfort');
    // The dashboard reads its figures again after the approval.
    await flis('Bankbalanse').getByText(kr('4 600,00 kr')).waitFor();

    await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
    const bilag = page.getByTestId('bilag-rad').filter({ hasText: 'Kontorrekvisita fra AI' });
    await bilag.getByText('Postert').waitFor();
    page.sjekkFeil();
  });
});

describe('the start screen in a new year before last year-end is run', () => {
  let okt;
  let app;
  let browser;
  let page;

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-15T10:00:00.000Z' } });
    ({ app, browser } = okt);
    // 2025 is the first accounting year; the bank closed it at 8 887,50 and no year-end has run.
    sql(
      app,
      `UPDATE konfigurasjon SET onboarding_fullfort = 1;
       UPDATE firma SET navn = 'Snekker Hansen', regnskapsaar_start = '2025-01-01';
       INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
         VALUES ('1-2025', 1, 2025, '2025-06-01', 'Salg', 1, '2025-06-01T08:00:00.000Z');
       INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
         SELECT (SELECT id FROM bilag WHERE nummer = '1-2025'), id, '8887.5', '0', 'Salg' FROM konto WHERE nummer = 1920;
       INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
         SELECT (SELECT id FROM bilag WHERE nummer = '1-2025'), id, '0', '8887.5', 'Salg' FROM konto WHERE nummer = 3000;`,
    );
    page = await nySide(browser, { viewport: { width: 1280, height: 1000 } });
    await page.goto(app.url);
  });
  after(() => okt?.stopp());

  const flis = (tittel) => page.getByTestId('nokkeltall').filter({ hasText: tittel });

  test('starts the bank where last year closed, and shows a typed opening balance beside the carried one', async () => {
    await flis('Bankbalanse').getByText(kr('8 887,50 kr')).waitFor();
    assert.equal(await page.getByTestId('ib-avvik').count(), 0);

    // Typed for 2026 by another program writing the file: shown, while the books keep the carried one.
    sql(
      app,
      `INSERT INTO inngaaende_saldo_per_aar (konto_id, aar, beloep) SELECT id, 2026, '100' FROM konto WHERE nummer = 1920;`,
    );
    await page.reload();
    const varsel = page.getByTestId('ib-avvik');
    await varsel.waitFor();
    assert.match(await varsel.textContent(), /er lagt inn som 100, men 2025 sluttet på 8887\.5/);
    assert.match(await flis('Bankbalanse').textContent(), new RegExp(kr('8 887,50 kr')));
    await page.screenshot({ path: join(skjermbilder, 'dashboard-ib-avvik.png'), fullPage: true });
    page.sjekkFeil();
  });
});
