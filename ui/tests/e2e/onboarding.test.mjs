// The onboarding wizard on a first start, in a real browser against `brakvo --serve` and the
// business-register stand-in: the trade decides the sidebar, the register fills the company row,
// and a second start goes straight to the app.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { nyDatamappe, startBrakvo } from './support/brakvo.mjs';
import { startBrreg } from './support/brreg.mjs';
import { sql } from './support/database.mjs';
import { dragInn } from './support/fildrop.mjs';
import { startOkt, skjermbilder } from './support/okt.mjs';

let okt;
let browser;
let brreg;
before(async () => {
  okt = await startOkt({ app: false });
  ({ browser } = okt);
  brreg = await startBrreg();
});
after(async () => {
  await okt?.stopp();
  await brreg?.stop();
});

async function aapne(app) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  page.sjekkFeil = () => assert.deepEqual(feil, []);
  await page.goto(app.url);
  await page.locator('nav.sidemeny').waitFor();
  return page;
}

const sidemeny = (page) => page.locator('nav.sidemeny button').allTextContents();

test('a first start: konsulent, the register look-up, finish; the next start skips the wizard', async () => {
  const mappe = nyDatamappe();
  try {
    const app = await startBrakvo({ dataDir: mappe, onboarding: true, env: { BRAKVO_BRREG_URL: brreg.url } });
    try {
      const page = await aapne(app);
      const dialog = page.getByRole('dialog', { name: 'Velkommen til Brakvo' });
      await dialog.getByText('👋 Velkommen til Brakvo!').waitFor();
      assert.deepEqual(await sidemeny(page), ['Dashboard', 'Fakturering', 'Kunder', 'Rapporter', 'Innstillinger']);
      assert.equal(await dialog.locator('.bransjekort').count(), 10);
      await page.screenshot({ path: join(skjermbilder, 'onboarding-bransje.png') });

      await dialog.getByRole('button', { name: /Konsulent \/ IT/ }).click();
      await dialog.getByText('Disse seksjonene vises i sidemenyen for Konsulent / IT:').waitFor();
      await dialog.getByRole('button', { name: /Neste: firmainfo/ }).click();

      await dialog.getByPlaceholder('123456789').fill('923 609 016');
      await dialog.getByRole('button', { name: 'Slå opp' }).click();
      await dialog.getByText('Fant FJORDLYS ELEKTRO AS (AS) — MVA-registrert').waitFor();
      assert.deepEqual(brreg.oppslag, ['923609016']);
      assert.equal(await dialog.getByLabel('Firmanavn').inputValue(), 'FJORDLYS ELEKTRO AS');
      await dialog.getByLabel('E-post').fill('post@fjordlys.no');
      await page.screenshot({ path: join(skjermbilder, 'onboarding-firma.png') });
      await dialog.getByRole('button', { name: 'Fullfør' }).click();
      await dialog.waitFor({ state: 'detached' });

      // The konsulent preset, and MVA-melding added back by the settings load for a VAT-registered company.
      await page.locator('nav.sidemeny button[data-seksjon="mva"]').waitFor();
      assert.deepEqual(await sidemeny(page), [
        'Dashboard',
        'Bokføring',
        'Fakturering',
        'Fradrag',
        'Kunder',
        'Prosjekter',
        'Rapporter',
        'MVA-melding',
        'Skattemelding',
        'Innstillinger',
      ]);
      assert.equal(
        sql(
          mappe,
          "SELECT navn || '|' || organisasjonsnummer || '|' || adresse || '|' || postnummer || '|' || poststed || '|' || epost || '|' || mva_registrert FROM firma",
        ),
        'FJORDLYS ELEKTRO AS|923609016|Strandkaien 4, 3. etasje|5003|Bergen|post@fjordlys.no|1',
      );
      assert.equal(sql(mappe, "SELECT bransje || '|' || onboarding_fullfort FROM konfigurasjon"), 'konsulent|1');
      page.sjekkFeil();
    } finally {
      await app.stop();
    }

    const igjen = await startBrakvo({ dataDir: mappe, onboarding: true });
    try {
      const page = await aapne(igjen);
      await page.locator('.sidemeny-versjon', { hasText: 'v3.7.0' }).waitFor();
      // Whether the wizard shows is settled in the render that shows the sidebar, and the drop
      // overlay takes files only while no wizard covers the app: its answer means there is none.
      const fil = await page.evaluateHandle(() => {
        const dt = new DataTransfer();
        dt.items.add(new File(['x'], 'kvittering.pdf'));
        return dt;
      });
      await dragInn(page, fil);
      assert.equal(await page.getByRole('dialog').count(), 0);
      assert.equal(await sidemeny(page).then((s) => s.includes('MVA-melding')), true);
      page.sjekkFeil();
    } finally {
      await igjen.stop();
    }
  } finally {
    rmSync(mappe, { recursive: true, force: true });
  }
});

test('"Hopp over hele veiviseren" without a trade gives the "annet" preset', async () => {
  const app = await startBrakvo({ onboarding: true });
  try {
    const page = await aapne(app);
    const dialog = page.getByRole('dialog', { name: 'Velkommen til Brakvo' });
    await dialog.getByRole('button', { name: 'Hopp over hele veiviseren' }).click();
    await dialog.waitFor({ state: 'detached' });
    await page.locator('nav.sidemeny button[data-seksjon="kjorebok"]').waitFor();
    assert.deepEqual(await sidemeny(page), [
      'Dashboard',
      'Bokføring',
      'Fakturering',
      'Faste kostnader',
      'Kjørebok',
      'Fradrag',
      'Kunder',
      'Rapporter',
      'Skattemelding',
      'Innstillinger',
    ]);
    assert.equal(sql(app.dataDir, "SELECT bransje || '|' || onboarding_fullfort FROM konfigurasjon"), 'annet|1');
    page.sjekkFeil();
  } finally {
    await app.stop();
  }
});
