// Projects end to end against `brakvo --serve`: a project made on its screen, hours logged on it
// (one of them warranty work), billed into an invoice and locked, a voucher tagged with the project
// in the voucher dialog, the margin report, the warranty list with its CSV saved through the
// (scripted) save dialog (a cancel writing nothing), and the project deleted with its hours.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { velgKonto, ventPaaVerdi } from './support/felt.mjs';
import { startOkt } from './support/okt.mjs';

const rent = (s) => s.replace(/\s+/g, ' ').trim();
const CSV =
  '\uFEFFDato;Prosjekt;Timer;Estimert verdi (kr);Beskrivelse\n' +
  '2026-03-10;"Bad Storgata";1.25;1188;"\'=Garanti ""lekkasje"""';

describe('projects, hours and warranty work', () => {
  let okt;
  let app;
  let browser;
  let page;
  let mappe;
  let svarfil;
  const feil = [];

  before(async () => {
    okt = await startOkt((mappe) => {
      mkdirSync(join(mappe, 'valgt'));
      return { svar: { lagre: join(mappe, 'valgt', 'garanti.csv') }, env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } };
    });
    ({ app, browser, mappe, svarfil } = okt);
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
    page = await context.newPage();
    page.on('pageerror', (e) => feil.push(e.message));
    page.on('dialog', (d) => void d.accept());
    await page.goto(app.url);
    await page.locator('nav.sidemeny').waitFor();
    const konfig = await app.invoke('konfigurasjonDb.hent');
    await app.invoke('konfigurasjonDb.oppdaterSynligeSeksjoner', {
      id: konfig.id,
      seksjoner: ['dashboard', 'bokforing', 'fakturering', 'kunder', 'prosjekter', 'garantiarbeid'],
    });
    await app.invoke('kundeDb.opprett', { kunde: { navn: 'Kari Bygg AS', betalingsfristDager: 14 } });
    const firma = await app.invoke('firmaDb.hent');
    await app.invoke('firmaDb.oppdater', { id: firma.id, endring: { navn: 'Snekker Lia', mvaRegistrert: true } });
    await page.reload();
  });

  after(async () => {
    await okt?.stopp();
    assert.deepEqual(feil, []);
  });

  const dialog = (navn) => page.getByRole('dialog', { name: navn });
  const felt = (d, etikett) => d.locator('label', { hasText: etikett }).locator('input, select, textarea').first();
  const seksjon = (id) => page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();
  const aapneProsjekt = async () => {
    await seksjon('prosjekter');
    await page.getByTestId('prosjekt-rad').filter({ hasText: 'Bad Storgata' }).click();
    await page.getByRole('heading', { name: 'Bad Storgata' }).waitFor();
  };

  async function loggTimer(timer, beskrivelse, fakturafri = false) {
    await page.getByRole('button', { name: 'Logg timer' }).click();
    const d = dialog('Logg timer');
    assert.equal(await felt(d, 'Timepris (kr) — foreslått fra prosjekt').inputValue(), '950');
    await felt(d, 'Timer *').fill(timer);
    await felt(d, 'Beskrivelse').fill(beskrivelse);
    if (fakturafri) {
      await felt(d, 'Fakturafri (garantiarbeid/reklamasjon)').check();
      assert.equal(await felt(d, 'Timepris (kr)').isDisabled(), true);
      await d.getByText('Fakturafri — pris er ikke relevant.').waitFor();
    }
    await d.getByRole('button', { name: 'Logg', exact: true }).click();
    await d.waitFor({ state: 'detached' });
  }

  test('a project is made on its screen and hours are logged on its page', async () => {
    await seksjon('prosjekter');
    await page.getByText('Ingen aktive prosjekter.').waitFor();
    await page.getByRole('button', { name: 'Nytt prosjekt' }).click();
    const d = dialog('Nytt prosjekt');
    // Today comes from the core once the dialog is open.
    await ventPaaVerdi(felt(d, 'Startdato'), '2026-03-10');
    assert.equal(await d.getByRole('button', { name: 'Opprett' }).isDisabled(), true);
    await felt(d, 'Navn *').fill('  Bad Storgata ');
    await felt(d, 'Kunde').selectOption({ label: 'Kari Bygg AS' });
    await felt(d, 'Estimert/tilbudt pris (kr)').fill('12000');
    await felt(d, 'Standard timepris (kr)').fill('950');
    await d.getByRole('button', { name: 'Opprett' }).click();
    await d.waitFor({ state: 'detached' });

    const rad = page.getByTestId('prosjekt-rad');
    await rad.waitFor();
    assert.equal(rent(await rad.textContent()), 'Bad StorgataKari Bygg AS Aktiv10.03.202612 000 kr');
    await page.getByRole('button', { name: 'Aktiv (1)' }).waitFor();

    await aapneProsjekt();
    await page.getByText('Ingenting er knyttet til prosjektet ennå.').waitFor();
    await loggTimer('2.5', 'Riving');
    await loggTimer('1.25', '=Garanti "lekkasje"', true);

    const rader = page.getByTestId('time-rad');
    await rader.nth(1).waitFor();
    assert.equal(rent(await page.getByTestId('timer-Totalt').textContent()), 'Totalt3,8 t');
    assert.match(rent(await page.getByTestId('timer-Ufakturert').textContent()), /^Ufakturert2,5 t2\s375 kr$/);
    assert.match(rent(await rader.nth(0).textContent()), /^10\.03\.20261,3—=Garanti "lekkasje"Fakturafri$/);
  });

  test('the hours are billed into an invoice at 25 %, even with the line edited, and then locked', async () => {
    await seksjon('fakturering');
    await page.getByRole('button', { name: 'Ny faktura' }).click();
    const d = dialog('Ny faktura');
    await felt(d, 'Kunde *').selectOption({ label: 'Kari Bygg AS' });
    await d.getByText('1 ufakturert timeføring på dette prosjektet').waitFor();
    await d.getByText('Totalt 2,5 t — verdi 2\u00a0375 kr').waitFor();
    await d.getByRole('button', { name: 'Importer timer' }).click();
    await d.getByText('✓ 1 time importert — markeres som fakturert når du lagrer.').waitFor();
    // The VAT-registered company's hours carry output VAT, in hours as the line says.
    const linje = d.getByTestId('fakturalinje');
    assert.equal(await linje.getByLabel('MVA', { exact: true }).inputValue(), '25');
    assert.equal(await linje.getByLabel('Enhet').inputValue(), 't');
    await linje.getByPlaceholder('Beskrivelse').fill('Riving av gammelt bad');
    await d.getByTestId('sum-mva').getByText('593,75').waitFor();
    await d.getByRole('button', { name: 'Lagre kladd' }).click();
    await d.waitFor({ state: 'detached' });

    await aapneProsjekt();
    const fakturert = page.getByTestId('time-rad').filter({ hasText: 'Riving' });
    await fakturert.filter({ hasText: 'Fakturert' }).waitFor();
    assert.equal(await fakturert.getByRole('button').count(), 0);
    const [time] = (
      await app.invoke('prosjekter.timer', { prosjektId: (await app.invoke('prosjektDb.alle'))[0].id })
    ).rader
      .filter((r) => r.time.beskrivelse === 'Riving')
      .map((r) => r.time);
    await assert.rejects(
      app.invoke('prosjekter.lagreTime', { ...time, timer: '40', fakturert: false }),
      /Fakturerte timer kan ikke endres\. Krediter fakturaen først\./,
    );
    await assert.rejects(app.invoke('timeregistreringDb.slett', { id: time.id }), /Fakturerte timer kan ikke slettes/);
  });

  test('a voucher tagged with the project in the voucher dialog counts as its cost', async () => {
    await seksjon('bokforing');
    await page.getByRole('button', { name: 'Nytt bilag' }).click();
    const d = dialog('Nytt bilag');
    await d.getByPlaceholder(/^F\.eks\./).fill('Membran og lim');
    await felt(d, 'Prosjekt').selectOption({ label: 'Bad Storgata' });
    const rader = d.locator('.linjetabell tbody tr');
    for (const [i, nummer, kolonne] of [
      [0, 6500, 1],
      [1, 1920, 2],
    ]) {
      await velgKonto(rader.nth(i), nummer);
      await rader.nth(i).locator('td').nth(kolonne).locator('input').fill('500');
    }
    await d.getByRole('button', { name: 'Poster bilag' }).click();
    await d.waitFor({ state: 'detached' });

    await aapneProsjekt();
    await page.getByTestId('kort-Kostnader').filter({ hasText: '(1 bilag)' }).waitFor();
    assert.match(rent(await page.getByTestId('kort-Omsetning').textContent()), /^Omsetning \(1 faktura\)2\s375 kr/);
    assert.match(rent(await page.getByTestId('kort-Kostnader').textContent()), /500 kr/);
    assert.match(rent(await page.getByTestId('kort-Dekningsbidrag').textContent()), /1\s875 kr/);
    const grad = page.getByTestId('kort-Dekningsgrad').locator('strong');
    assert.equal(await grad.textContent(), '78,9 %');
    assert.equal(await grad.getAttribute('class'), 'farge-groenn');
    const avvik = page.getByTestId('estimat').locator('.farge-roed');
    assert.match(await avvik.textContent(), /^[-−]9\s625\skr$/);
  });

  test('the warranty list shows its figures and its CSV is saved through the dialog and as a download', async () => {
    await seksjon('garantiarbeid');
    await page.getByTestId('garanti-rad').waitFor();
    assert.equal(rent(await page.getByTestId('garanti-timer').textContent()), 'Totale timer1,3 t1 registrering');
    assert.match(rent(await page.getByTestId('garanti-kostnad').textContent()), /^Estimert kostnad1\s188 kr/);
    assert.match(
      rent(await page.getByTestId('garanti-rad').textContent()),
      /^10\.03\.2026Bad Storgata1,31\s188 kr=Garanti "lekkasje"$/,
    );

    await page.getByRole('button', { name: 'Eksporter CSV' }).click();
    await page.getByText('✓ Lagret til garanti.csv').waitFor();
    assert.equal(readFileSync(join(mappe, 'valgt', 'garanti.csv'), 'utf8'), CSV);

    // A cancelled dialog writes nothing and claims nothing.
    rmSync(join(mappe, 'valgt', 'garanti.csv'));
    writeFileSync(svarfil, '{}');
    await page.getByRole('button', { name: 'Eksporter CSV' }).click();
    await page.locator('button:enabled', { hasText: 'Eksporter CSV' }).waitFor();
    assert.equal(await page.getByText('✓ Lagret til garanti.csv').count(), 0);
    assert.equal(existsSync(join(mappe, 'valgt', 'garanti.csv')), false);

    await page.getByRole('button', { name: 'Filter' }).click();
    await felt(page, 'Til dato').fill('2026-03-09');
    await page.getByText('Ingen fakturafri-timer matcher filteret.').waitFor();
    await page.getByRole('button', { name: /Filter\s*aktiv/ }).waitFor();
    await page.getByRole('button', { name: 'Nullstill filter' }).click();
    await page.getByTestId('garanti-rad').waitFor();
  });

  test('deleting the project says how many hour entries go with it', async () => {
    await aapneProsjekt();
    await page.getByRole('button', { name: 'Rediger' }).first().click();
    const d = dialog('Rediger prosjekt');
    await d.getByRole('button', { name: 'Slett prosjekt' }).click();
    await d
      .getByText(
        'Bilag og fakturaer som er tagget med dette prosjektet beholdes, men mister prosjekt-tilknytningen. ' +
          '2 timeregistreringer på prosjektet slettes sammen med det.',
      )
      .waitFor();
    await d.getByRole('button', { name: 'Ja, slett prosjektet' }).click();
    await d.waitFor({ state: 'detached' });
    await page.getByText('Ingen aktive prosjekter.').waitFor();
    assert.equal((await app.invoke('garantiarbeid.oversikt')).antall, 0);
    assert.equal((await app.invoke('fakturaDb.alle'))[0].prosjektId, null);
  });
});
