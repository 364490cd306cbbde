// A long job the owner can leave: the SAF-T export of a book of 100 000 vouchers started from the
// reports, the owner going to another section while it runs and coming back, the screen finding
// the job again (its progress while it still runs) and then its result; the bridge answering other
// commands meanwhile, and a second start refused by the core. Nothing here waits on time: the
// steps wait for what the screen or the core shows.
import assert from 'node:assert/strict';
import { existsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { sql } from './support/database.mjs';
import { startOkt } from './support/okt.mjs';

const ANTALL = 100_000;

// The vouchers of 2026, two lines each, written straight into the file as another program would.
const STOR_BOK = `
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${ANTALL})
INSERT INTO bilag (nummer, sekvensnummer, regnskapsaar, dato, beskrivelse, postert, opprettet)
  SELECT i || '-2026', i, 2026, '2026-' || printf('%02d', 1 + i % 12) || '-' || printf('%02d', 1 + i % 28),
         'Salg ' || i, 1, '2026-01-01T08:00:00.000Z' FROM n;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
  SELECT b.id, (SELECT id FROM konto WHERE nummer = 1920), '100', '0', b.beskrivelse FROM bilag b;
INSERT INTO bilagslinje (bilag_id, konto_id, debet, kredit, beskrivelse)
  SELECT b.id, (SELECT id FROM konto WHERE nummer = 3000), '0', '100', b.beskrivelse FROM bilag b;
`;

let okt;
let app;
let browser;
let mappe;
let svarfil;

before(async () => {
  okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
  ({ app, browser, mappe, svarfil } = okt);
  const firma = await app.invoke('firmaDb.hent');
  await app.invoke('firmaDb.oppdater', {
    id: firma.id,
    endring: { navn: 'Fjordlys Elektro', organisasjonsnummer: '974760673' },
  });
  sql(app, STOR_BOK);
});

after(() => okt?.stopp());

test('the SAF-T export keeps running while the owner is elsewhere, and the reports find it again', async () => {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  await page.getByRole('button', { name: 'Rapporter' }).click();
  await page.getByText('Resultatregnskap 2026').waitFor();

  const saftSti = join(mappe, 'stor-saft.xml');
  writeFileSync(svarfil, JSON.stringify({ lagre: saftSti }));
  await page.getByRole('button', { name: 'Eksporter SAF-T...' }).click();
  // The core has begun: it counts the vouchers it writes.
  const stand = () => app.invoke('fremdrift.stand', { jobb: 'saft' });
  let underveis = await stand();
  while (underveis.nr === 0) underveis = await stand();
  await page.getByRole('progressbar').waitFor();

  // Another section, while the export may still run: the window is not held up.
  await page.getByRole('button', { name: 'Innstillinger' }).click();
  await page.getByRole('button', { name: 'Data & Backup', exact: true }).waitFor();
  assert.equal(await page.getByText('Resultatregnskap 2026').count(), 0);
  const iGang = await stand();
  if (iGang.kjorer) {
    // The bridge answers other commands meanwhile, and the core refuses a second export.
    assert.equal(await app.invoke('klokke.iDag'), '2026-03-10');
    await assert.rejects(app.invoke('saft.genererSaft', { aar: 2026, sti: saftSti }), {
      message: 'En SAF-T-eksport kjører allerede. Vent til den er ferdig.',
    });
  }

  await page.getByRole('button', { name: 'Rapporter' }).click();
  const ferdig = page.getByRole('status').filter({ hasText: 'SAF-T eksportert til stor-saft.xml.' });
  // Back again: the running export's bar, or its result when it ended meanwhile.
  await page.getByRole('progressbar').or(ferdig).first().waitFor();
  if ((await stand()).kjorer) {
    const bar = page.getByRole('progressbar');
    assert.match((await bar.textContent()) ?? '', /^\d+ % — Eksporterer SAF-T… \(\d+ av 100000 bilag\)$/);
  }
  await ferdig.waitFor({ timeout: 180_000 });
  assert.equal(await page.getByRole('progressbar').count(), 0);

  const slutt = await stand();
  assert.equal(slutt.kjorer, false);
  assert.equal(slutt.ferdig, ANTALL);
  assert.equal(slutt.totalt, ANTALL);
  assert.equal(slutt.utfall.svar.antallBilag, ANTALL);
  assert.ok(existsSync(saftSti));
  assert.deepEqual(feil, []);
});
