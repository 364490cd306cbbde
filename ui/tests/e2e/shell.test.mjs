// The shell in a real browser against `brakvo --serve`: start-up on a new database, the sidebar
// following the visible sections, every section's view fetched on first use, the crash screen,
// the start-up failure screens, themes and the receipt drop queue. Screenshots go to
// BRAKVO_SKJERMBILDER (default: <tmp>/brakvo-skjermbilder) for a person to look at.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { nyDatamappe, startBrakvo } from './support/brakvo.mjs';
import { ALLE } from './support/seksjoner.mjs';
import { dbFil, sql } from './support/database.mjs';
import { dragInn } from './support/fildrop.mjs';
import { nySide } from './support/side.mjs';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

const sidemeny = (page) => page.locator('nav.sidemeny button').allTextContents();

let okt;
let browser;
before(async () => {
  okt = await startOkt({ app: false });
  ({ browser } = okt);
});
after(() => okt?.stopp());

// Loads the app afresh; a second load reloads (the key is kept for the tab, not in the address).
async function aapneKlar(page, app) {
  if (page.url().startsWith(app.origin)) await page.reload();
  else await page.goto(app.url);
  await page.locator('nav.sidemeny').waitFor();
}

describe('a fresh start', () => {
  let app;
  before(async () => {
    app = await startBrakvo();
  });
  after(async () => {
    await app?.stop();
  });

  test('seeds the new database and shows the dashboard with the default sections', async () => {
    const page = await nySide(browser);
    await aapneKlar(page, app);
    assert.equal(sql(app, 'SELECT count(*) FROM konto'), '55');
    assert.equal(sql(app, 'SELECT count(*) FROM konto WHERE aktiv = 1'), '24');
    assert.equal(sql(app, 'SELECT count(*) FROM firma'), '1');
    // startBrakvo seeds and takes a new database past onboarding, so the page's start is the second
    // one, which adds Fradrag; the wizard's own test sees the very first start.
    assert.equal(sql(app, 'SELECT onboarding_fullfort FROM konfigurasjon'), '1');
    assert.deepEqual(await sidemeny(page), [
      'Dashboard',
      'Fakturering',
      'Fradrag',
      'Kunder',
      'Rapporter',
      'Innstillinger',
    ]);
    assert.equal(await page.locator('.sidemeny-valg--valgt').textContent(), 'Dashboard');
    // The version line comes from the app service after the sidebar stands.
    await page.locator('.sidemeny-versjon', { hasText: /^v3\.7\.0$/ }).waitFor();
    // The log has a pipe of its own: a line written before an answer can reach the test after it.
    await ventPaaUtdata(app, (ut) => /\[Brakvo\] Starter seedHvisTom\.\.\.\n/.test(ut));
    await ventPaaUtdata(app, (ut) => /\[Brakvo\] Seed ferdig — klar til bruk\n/.test(ut));
    await page.screenshot({ path: join(skjermbilder, 'oppstart-lys.png') });
    page.sjekkFeil();
  });

  test('the sidebar follows synlige_seksjoner and adds MVA-melding for a VAT-registered company', async () => {
    const page = await nySide(browser);
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '[]'`);
    await aapneKlar(page, app);
    assert.deepEqual(await sidemeny(page), ['Innstillinger']);

    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '["kunder","dashboard"]'`);
    sql(app, 'UPDATE firma SET mva_registrert = 1');
    await aapneKlar(page, app);
    assert.deepEqual(await sidemeny(page), ['Dashboard', 'Kunder', 'MVA-melding', 'Innstillinger']);
    assert.equal(sql(app, 'SELECT synlige_seksjoner FROM konfigurasjon'), '["kunder","dashboard","mva"]');
    page.sjekkFeil();
  });

  test('each section loads its own view on first use only', async () => {
    sql(app, `UPDATE konfigurasjon SET synlige_seksjoner = '${JSON.stringify(ALLE.map(([id]) => id))}'`);
    const page = await nySide(browser);
    const hentet = [];
    page.on('request', (r) => {
      const navn = /\/assets\/([A-Za-z]+View)-[\w-]+\.js$/.exec(r.url());
      if (navn) hentet.push(navn[1]);
    });
    await aapneKlar(page, app);
    assert.deepEqual(
      await sidemeny(page),
      ALLE.map(([, tittel]) => tittel),
    );
    assert.deepEqual(hentet, [], 'no section view is fetched before it is chosen');

    for (const [id, tittel, visning, overskrift] of ALLE) {
      await page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();
      await page.locator('.visning-tittel', { hasText: overskrift ?? tittel }).waitFor();
      assert.equal(await page.locator('.sidemeny-valg--valgt').textContent(), tittel);
      if (visning) assert.equal(hentet.at(-1), visning);
    }
    await page.screenshot({ path: join(skjermbilder, 'seksjon-innstillinger.png') });
    await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
    await page.locator('.visning-tittel', { hasText: 'Bokføring' }).waitFor();
    assert.equal(hentet.filter((v) => v === 'BokforingView').length, 1, 'a view is fetched once per run');
    page.sjekkFeil();
  });

  test('a view that fails while rendering shows the crash screen, and "Prøv igjen" starts afresh', async () => {
    const page = await nySide(browser);
    await page.route(/\/assets\/KunderView-[\w-]+\.js$/, (route) => route.abort());
    await aapneKlar(page, app);
    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.getByRole('heading', { name: 'Noe gikk galt' }).waitFor();
    assert.match(await page.locator('.feilskjerm-detaljer').textContent(), /KunderView/);
    await page.screenshot({ path: join(skjermbilder, 'feilskjerm.png') });

    await page.getByRole('button', { name: 'Prøv igjen' }).click();
    await page.locator('nav.sidemeny').waitFor();
    assert.equal(await page.locator('.sidemeny-valg--valgt').textContent(), 'Dashboard');

    // The failed fetch stays failed for this page; reloading the app fetches the view again.
    await page.unroute(/\/assets\/KunderView-[\w-]+\.js$/);
    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.getByRole('heading', { name: 'Noe gikk galt' }).waitFor();
    await page.getByRole('button', { name: 'Last appen på nytt' }).click();
    await page.locator('nav.sidemeny').waitFor();
    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.locator('.visning-tittel', { hasText: 'Kunder' }).waitFor();
  });

  test('dark and light themes: the system scheme, and a stored choice that overrides it', async () => {
    await app.invoke('lokalLagring.fjern', { nokkel: 'brakvo:tema' });
    const moerk = await nySide(browser, { colorScheme: 'dark' });
    await aapneKlar(moerk, app);
    assert.equal(await moerk.evaluate(() => document.documentElement.className), 'dark');
    const bakgrunn = (page, velger) =>
      page
        .locator(velger)
        .first()
        .evaluate((e) => getComputedStyle(e).backgroundColor);
    assert.equal(await bakgrunn(moerk, 'body'), 'rgb(10, 10, 10)');
    assert.equal(await bakgrunn(moerk, '.sidemeny-valg--valgt'), 'rgb(0, 102, 204)');
    await moerk.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    // The start screen has cards too: the customers' view is the one to look at.
    await moerk.locator('.visning-tittel', { hasText: 'Kunder' }).waitFor();
    await moerk.locator('.card').first().waitFor();
    assert.equal(await bakgrunn(moerk, '.card'), 'rgb(23, 23, 23)');
    await moerk.screenshot({ path: join(skjermbilder, 'tema-moerkt.png') });

    // The system turning light while the theme is "system" follows at once.
    await moerk.emulateMedia({ colorScheme: 'light' });
    await moerk.waitForFunction(() => !document.documentElement.classList.contains('dark'));
    assert.equal(await moerk.evaluate(() => document.documentElement.style.colorScheme), 'light');

    await app.invoke('lokalLagring.sett', { nokkel: 'brakvo:tema', verdi: 'light' });
    const lys = await nySide(browser, { colorScheme: 'dark' });
    await aapneKlar(lys, app);
    assert.equal(await lys.evaluate(() => document.documentElement.classList.contains('dark')), false);
    assert.equal(await bakgrunn(lys, 'body'), 'rgb(250, 250, 250)');
    await lys.screenshot({ path: join(skjermbilder, 'tema-lyst.png') });
    await app.invoke('lokalLagring.fjern', { nokkel: 'brakvo:tema' });
    moerk.sjekkFeil();
    lys.sjekkFeil();
  });

  test('dropped receipts open the voucher dialog as a batch that can be skipped and stepped back', async () => {
    const page = await nySide(browser);
    await aapneKlar(page, app);
    const overfoering = await page.evaluateHandle(() => {
      const dt = new DataTransfer();
      for (const navn of ['a.pdf', 'b.png', 'notat.txt', 'c.JPG']) dt.items.add(new File(['x'], navn));
      return dt;
    });
    await dragInn(page, overfoering);
    await page.getByText('Slipp 4 kvitteringene her').waitFor();
    await page.screenshot({ path: join(skjermbilder, 'slipp-kvitteringer.png') });
    await page.dispatchEvent('body', 'drop', { dataTransfer: overfoering });

    const dialog = page.getByRole('dialog', { name: 'Nytt bilag' });
    await dialog.getByText('Kvittering 1 av 3').waitFor();
    assert.equal(await dialog.locator('.filnavn').textContent(), 'a.pdf');
    await dialog.getByRole('button', { name: 'Hopp over →' }).click();
    await dialog.getByRole('button', { name: 'Hopp over →' }).click();
    await dialog.getByText('Kvittering 3 av 3').waitFor();
    assert.equal(await dialog.locator('.filnavn').textContent(), 'c.JPG');
    assert.equal(await dialog.getByRole('button', { name: 'Hopp over →' }).count(), 0);
    await dialog.getByRole('button', { name: '← Tilbake' }).click();
    await dialog.getByText('Kvittering 2 av 3').waitFor();
    assert.equal(await dialog.locator('.filnavn').textContent(), 'b.png');
    await dialog.getByRole('button', { name: 'Lukk' }).click();
    await dialog.waitFor({ state: 'detached' });
    assert.equal(await page.getByRole('dialog').count(), 0);

    // A drop while a voucher detail is open is left alone; the count never goes below zero. The
    // overlay is up first, so the shell taking in the count shows as the overlay going.
    await dragInn(page, overfoering);
    await page.evaluate(() => {
      window.dispatchEvent(new Event('bilag-detalj-aapnet'));
      window.dispatchEvent(new Event('bilag-detalj-lukket'));
      window.dispatchEvent(new Event('bilag-detalj-lukket'));
      window.dispatchEvent(new Event('bilag-detalj-aapnet'));
    });
    await page.locator('.fildrop').waitFor({ state: 'detached' });
    // The overlay lets go of the drop in the effects of that render, which are done before any
    // later render: another section shown is one.
    await page.locator('nav.sidemeny button[data-seksjon="kunder"]').click();
    await page.locator('.visning-tittel', { hasText: 'Kunder' }).waitFor();
    // A drop the overlay takes is handed on within the drop itself, so it is counted here.
    const tatt = await page.evaluate((dt) => {
      let antall = 0;
      const tell = () => (antall += 1);
      window.addEventListener('aapne-bilag-fra-fil', tell);
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
      window.removeEventListener('aapne-bilag-fra-fil', tell);
      return antall;
    }, overfoering);
    assert.equal(tatt, 0, 'the drop was left alone');
    await page.evaluate(() => window.dispatchEvent(new Event('bilag-detalj-lukket')));
    // Once the detail is closed the overlay takes files again.
    await dragInn(page, overfoering);
    await page.getByText('Slipp 4 kvitteringene her').waitFor();
    await page.dispatchEvent('body', 'drop', { dataTransfer: overfoering });
    await page.getByRole('dialog', { name: 'Nytt bilag' }).waitFor();
    page.sjekkFeil();
  });
});

test('a book that is no database shows "Kunne ikke åpne regnskapet" and what to do, not the sidebar', async () => {
  const mappe = nyDatamappe();
  mkdirSync(dirname(dbFil(mappe)), { recursive: true });
  writeFileSync(dbFil(mappe), 'dette er ingen database '.repeat(200));
  const app = await startBrakvo({ dataDir: mappe });
  try {
    const page = await nySide(browser);
    await page.goto(app.url);
    await page.getByRole('heading', { name: 'Kunne ikke åpne regnskapet' }).waitFor();
    assert.match(await page.locator('.oppstart-feil').textContent(), /Regnskapsfilen er skadet og kan ikke åpnes\./);
    assert.equal(await page.locator('nav.sidemeny').count(), 0);
    await page.screenshot({ path: join(skjermbilder, 'oppstart-feilet.png') });
  } finally {
    await app.stop();
  }
});

test('books another program holds locked say so on the card, and open with "Prøv igjen" once it lets go', async () => {
  const mappe = nyDatamappe();
  mkdirSync(dirname(dbFil(mappe)), { recursive: true });
  // Another program (here the sqlite3 tool) takes the file for itself and keeps it while the test runs.
  const annen = spawn('sqlite3', [dbFil(mappe)], { stdio: ['pipe', 'pipe', 'inherit'] });
  annen.stdin.write('PRAGMA locking_mode = EXCLUSIVE;\nBEGIN EXCLUSIVE;\n.print laast\n');
  await once(annen.stdout, 'data');
  const app = await startBrakvo({ dataDir: mappe });
  try {
    const page = await nySide(browser);
    await page.goto(app.url);
    await page.getByRole('heading', { name: 'Kunne ikke åpne regnskapet' }).waitFor();
    assert.match(await page.locator('.oppstart-feil').textContent(), /Regnskapet er låst av et annet program\./);
    await page.getByRole('button', { name: 'Start Brakvo på nytt' }).waitFor();

    annen.stdin.end();
    await once(annen, 'exit');
    await page.getByRole('button', { name: 'Prøv igjen' }).click();
    await page.locator('nav.sidemeny').waitFor();
    page.sjekkFeil();
  } finally {
    annen.stdin.end();
    if (annen.exitCode === null) await once(annen, 'exit');
    await app.stop();
    rmSync(mappe, { recursive: true, force: true });
  }
});
