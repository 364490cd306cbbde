// Rows written into the file by a stand-in for the assistant's connector (another process, plain
// SQL) with values no screen could have saved: an invoice line of quantity "x", a fixed cost of
// "abc" kr and a trip of "ti" km, each announced as a waiting draft beside a healthy record of its
// kind. The start screen, the invoice list, the fixed costs and the driving log still show every
// row, the damaged one marked "Skadet" with what is wrong, and "Forkast" removes a damaged draft.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { sql } from './support/database.mjs';
import { startOkt } from './support/okt.mjs';

const BOK = `
UPDATE konfigurasjon SET onboarding_fullfort = 1,
  synlige_seksjoner = '["dashboard","fakturering","faste_kostnader","kjorebok"]';
UPDATE firma SET navn = 'Snekker Hansen';
INSERT INTO kunde (nummer, navn, opprettet) VALUES (1001, 'Frisk AS', 'x'), (1002, 'Skadet AS', 'x');
INSERT INTO faktura (nummer, kunde_id, fakturadato, forfallsdato, opprettet) VALUES
  (1001, (SELECT id FROM kunde WHERE navn = 'Frisk AS'), '2026-03-01', '2026-03-15', 'x'),
  (1002, (SELECT id FROM kunde WHERE navn = 'Skadet AS'), '2026-03-02', '2026-03-16', 'x');
INSERT INTO fakturalinje (faktura_id, beskrivelse, antall, pris_per_enhet, mva_sats) VALUES
  ((SELECT id FROM faktura WHERE nummer = 1001), 'Arbeid', '1', '1000', '25'),
  ((SELECT id FROM faktura WHERE nummer = 1002), 'Arbeid', 'x', '1000', '25');
INSERT INTO fast_kostnad (navn, beloep, mva_sats, konto_nr, neste_forfall, aktiv, opprettet) VALUES
  ('Internett', '500', '25', 6900, '2026-03-20', 1, 'x'),
  ('Husleie', 'abc', '25', 6300, '2026-03-20', 0, 'x');
INSERT INTO kjorebok (dato, fra, til, formal, kilometer, sats, beloep, opprettet) VALUES
  ('2026-03-03', 'Oslo', 'Bergen', 'Kunde', '40', '3.50', '140', 'x'),
  ('2026-03-04', 'Oslo', 'Drammen', 'Kunde', 'ti', '3.50', '35', 'x');
INSERT INTO ai_aktivitet (type, tittel, ref_faktura_id, ref_fast_kostnad_id, ref_kjoring_id, opprettet) VALUES
  ('faktura_utkast', 'Faktura til Skadet AS', (SELECT id FROM faktura WHERE nummer = 1002), NULL, NULL,
   '2026-03-15T09:00:00.000Z'),
  ('fast_kostnad_utkast', 'Husleie', NULL, (SELECT id FROM fast_kostnad WHERE navn = 'Husleie'), NULL,
   '2026-03-15T09:01:00.000Z'),
  ('kjorebok_utkast', 'Tur til Drammen', NULL, NULL, (SELECT id FROM kjorebok WHERE til = 'Drammen'),
   '2026-03-15T09:02:00.000Z');
`;

describe('rows the connector wrote with values that cannot be read', () => {
  let okt;
  let app;
  let browser;
  let page;
  const feil = [];

  before(async () => {
    okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-15T10:00:00.000Z' } });
    ({ app, browser } = okt);
    sql(app, BOK);
    page = await (await browser.newContext({ viewport: { width: 1280, height: 1000 } })).newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
  });
  after(() => okt?.stopp());

  const seksjon = (id) => page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();
  const skadet = (rad) => rad.getByRole('note');

  test('the start screen loads, its drafts panel says which drafts are damaged', async () => {
    await page.getByRole('heading', { name: 'Snekker Hansen' }).waitFor();
    const rad = (tittel) => page.getByTestId('ai-rad').filter({ hasText: tittel });
    await rad('Tur til Drammen').waitFor();
    assert.match(
      await skadet(rad('Faktura til Skadet AS')).textContent(),
      /^Skadet Ugyldig tall: "x" i fakturalinje\.antall/,
    );
    assert.match(await skadet(rad('Husleie')).textContent(), /fast_kostnad\.beloep/);
    assert.match(await skadet(rad('Tur til Drammen')).textContent(), /kjorebok\.kilometer/);
    assert.equal(await page.getByText('Kunne ikke laste oversikten').count(), 0);
  });

  test('the invoice list shows both invoices, the damaged one marked', async () => {
    await seksjon('fakturering');
    const rad = (kunde) => page.getByTestId('fakturering-rad').filter({ hasText: kunde });
    await rad('Frisk AS').waitFor();
    assert.equal(await skadet(rad('Frisk AS')).count(), 0);
    assert.match(await skadet(rad('Skadet AS')).textContent(), /fakturalinje\.antall/);
  });

  test('the fixed costs show both costs, the damaged one marked', async () => {
    await seksjon('faste_kostnader');
    const kort = (navn) => page.getByTestId('kostnad-kort').filter({ hasText: navn });
    await kort('Internett').waitFor();
    assert.equal(await skadet(kort('Internett')).count(), 0);
    assert.match(await skadet(kort('Husleie')).textContent(), /Ugyldig tall: "abc" i fast_kostnad\.beloep/);
  });

  test('the driving log of the year shows both trips, the damaged one marked', async () => {
    await seksjon('kjorebok');
    const kort = (til) => page.getByTestId('kjoring-kort').filter({ hasText: til });
    await kort('Bergen').waitFor();
    assert.equal(await skadet(kort('Bergen')).count(), 0);
    assert.match(await skadet(kort('Drammen')).textContent(), /Ugyldig tall: "ti" i kjorebok\.kilometer/);
  });

  test('approving a damaged draft is refused with what is wrong, and "Forkast" removes it', async () => {
    await seksjon('dashboard');
    const rad = page.getByTestId('ai-rad').filter({ hasText: 'Husleie' });
    await rad.getByRole('button', { name: 'Aktiver' }).click();
    await rad
      .getByRole('alert')
      .getByText(/^Kan ikke aktivere: Ugyldig tall: "abc"/)
      .waitFor();
    await rad.getByRole('button', { name: 'Forkast' }).click();
    await rad.getByText('Forkastet').waitFor();
    assert.equal(sql(app, "SELECT COUNT(*) FROM fast_kostnad WHERE navn = 'Husleie'"), '0');
    assert.deepEqual(feil, []);
  });
});
