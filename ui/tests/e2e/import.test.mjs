// The three imports end to end: a general-ledger CSV and a SAF-T file picked in the (scripted)
// open dialog on the settings screen and read by the core, and a material-cost CSV picked in the
// journal's own file chooser; each previewed, imported, and found in the journal. Another
// company's SAF-T file waits for the owner's yes.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { startOkt } from './support/okt.mjs';

let okt;
let app;
let browser;
let mappe;
let svarfil;

before(async () => {
  okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
  ({ app, browser, mappe, svarfil } = okt);
});

after(() => okt?.stopp());

const velgINesteDialog = (sti) => writeFileSync(svarfil, JSON.stringify({ aapne: [sti] }));
const antallBilag = async () => (await app.invoke('bilagDb.alle')).length;

const HOVEDBOK =
  'Konto;Bilag;Dato;Beskrivelse;Beløp (NOK)\n' +
  '1920;;01.01.2025;Inngående saldo;1000\n' +
  '1920;1;15.01.2025;Salg;1250\n3000;1;15.01.2025;Salg;-1250\n' +
  '7799 Diverse kostnad;2;01.02.2025;Husleie;400\n1920;2;01.02.2025;Husleie;-400\n';

const SAFT = `<?xml version="1.0" encoding="UTF-8"?>
<AuditFile xmlns="urn:StandardAuditFile-Taxation-Financial:NO"><Header><Company><Name>Gammelt Firma</Name></Company>
<SelectionCriteria><SelectionStartDate>2024-01-01</SelectionStartDate><SelectionEndDate>2024-12-31</SelectionEndDate></SelectionCriteria></Header>
<GeneralLedgerEntries><Journal>
<Transaction><TransactionID>T1</TransactionID><TransactionDate>2024-05-02</TransactionDate><Description>Gammelt salg</Description>
<Line><AccountID>1920</AccountID><DebitAmount><Amount>500.00</Amount></DebitAmount></Line>
<Line><AccountID>3000</AccountID><CreditAmount><Amount>500.00</Amount></CreditAmount></Line></Transaction>
</Journal></GeneralLedgerEntries></AuditFile>`;

test('a ledger CSV and a SAF-T file come in from the settings screen, once', async () => {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  const konfig = await app.invoke('konfigurasjonDb.hent');
  await app.invoke('konfigurasjonDb.markerOnboardingFullfort', { id: konfig.id });
  await app.invoke('konfigurasjonDb.oppdaterSynligeSeksjoner', {
    id: konfig.id,
    seksjoner: ['dashboard', 'bokforing'],
  });
  await page.reload();
  await page.getByRole('button', { name: 'Innstillinger' }).click();
  await page.getByRole('button', { name: 'Data & Backup', exact: true }).click();

  const csv = join(mappe, 'hovedbok.csv');
  writeFileSync(csv, HOVEDBOK);
  for (const runde of [1, 2]) {
    await page.getByRole('button', { name: 'Importer CSV...' }).click();
    velgINesteDialog(csv);
    await page.getByRole('button', { name: 'Velg fil...' }).click();
    await page.getByTestId('flis-Bilag').getByText('2').waitFor();
    assert.equal(await page.getByTestId('flis-IB-linjer').locator('strong').textContent(), '1');
    await page.getByRole('button', { name: 'Importer 2 bilag' }).click();
    await page.getByText('Import fullført!').waitFor();
    const ferdig = await page.getByTestId('import-ferdig').textContent();
    assert.match(ferdig, runde === 1 ? /📖 2 bilag opprettet/ : /📖 0 bilag opprettet.*2 bilag fantes fra før/);
    await page.locator('.dialog-knapper').getByRole('button', { name: 'Lukk' }).click();
  }
  assert.equal(await antallBilag(), 2);
  assert.equal((await app.invoke('kontoDb.finn', { nummer: 7799 })).navn, 'Diverse kostnad');

  const xml = join(mappe, 'saf-t.xml');
  writeFileSync(xml, SAFT);
  await page.getByRole('button', { name: 'Importer arkiv...' }).click();
  velgINesteDialog(xml);
  await page.getByRole('button', { name: /SAF-T XML-fil/ }).click();
  await page.getByText('Gammelt Firma', { exact: true }).waitFor();
  await page.getByText('Periode: 2024-01-01 til 2024-12-31').waitFor();
  await page.getByRole('button', { name: 'Importer 1 bilag' }).click();
  await page.getByText('Import fullført!').waitFor();
  assert.match(await page.getByTestId('import-ferdig').textContent(), /1 bilag opprettet/);
  await page.locator('.dialog-knapper').getByRole('button', { name: 'Lukk' }).click();
  assert.equal(await antallBilag(), 3);
  assert.deepEqual(feil, []);
  await page.close();
});

test('material costs from the journal: the guessed columns, the preview and the vouchers', async () => {
  const page = await browser.newPage();
  await page.goto(app.url);
  await page.locator('nav.sidemeny button[data-seksjon="bokforing"]').click();
  const foer = await antallBilag();
  await page.getByRole('button', { name: 'Importer materialkost' }).click();
  const fil = join(mappe, 'kunde-utskrift.csv');
  // Saved as Windows-1252, as older shop exports are.
  writeFileSync(
    fil,
    Buffer.from(
      'Kjøpsdato;Varetekst;Beløp;MVA\n03.02.2026;Skruer;kr 125,00;25,00\n04.02.2026;Retur lim;-80;-16\n05.02.2026;Null;0;0\n',
      'latin1',
    ),
  );
  await page.getByTestId('materialkost-fil').setInputFiles(fil);
  await page.getByText('3 rader funnet.', { exact: false }).waitFor();
  await page
    .getByRole('combobox', { name: 'Kostnadskonto *' })
    .selectOption({ label: '6500 Verktøy og utstyr (under 30 000)' });
  await page.getByText('2 av 2 rader valgt · Total: 45 kr').waitFor();
  await page.getByText('Linje 4: Ugyldig eller null beløp').waitFor();
  await page.getByRole('button', { name: 'Importer 2 bilag' }).click();
  await page.getByText('2 bilag opprettet').waitFor();
  await page.locator('.dialog-knapper').getByRole('button', { name: 'Lukk' }).click();
  assert.equal(await antallBilag(), foer + 2);
  await page.getByText('Retur lim').first().waitFor();
  await page.close();
});

test("another company's SAF-T file is named in the preview and comes in only on the owner's yes", async () => {
  const firma = await app.invoke('firmaDb.hent');
  await app.invoke('firmaDb.oppdater', {
    id: firma.id,
    endring: { navn: 'Snekker Berg', organisasjonsnummer: '974760673' },
  });
  const xml = join(mappe, 'annet-firma.xml');
  writeFileSync(
    xml,
    SAFT.replace(
      '<Name>Gammelt Firma</Name>',
      '<RegistrationNumber>999888771</RegistrationNumber><Name>Annet AS</Name>',
    ).replace('Gammelt salg', 'Salg i annet firma'),
  );
  const page = await browser.newPage();
  const spurt = [];
  let svar = false;
  page.on('dialog', (d) => {
    spurt.push(d.message());
    void (svar ? d.accept() : d.dismiss());
  });
  await page.goto(app.url);
  await page.getByRole('button', { name: 'Innstillinger' }).click();
  await page.getByRole('button', { name: 'Data & Backup', exact: true }).click();
  await page.getByRole('button', { name: 'Importer arkiv...' }).click();
  velgINesteDialog(xml);
  await page.getByRole('button', { name: /SAF-T XML-fil/ }).click();
  const melding =
    'SAF-T-filen er fra et annet foretak: Annet AS (org.nr. 999888771). Regnskapet her tilhører Snekker Berg (org.nr. 974760673).';
  assert.equal((await page.getByTestId('annet-foretak').textContent()).trim(), `⚠️ ${melding}`);
  const foer = await antallBilag();

  await page.getByRole('button', { name: 'Importer 1 bilag' }).click();
  await page.getByText('Importen ble avbrutt: filen er fra et annet foretak.').waitFor();
  assert.equal(await antallBilag(), foer);

  svar = true;
  await page.getByRole('button', { name: 'Importer 1 bilag' }).click();
  await page.getByText('Import fullført!').waitFor();
  assert.equal(await antallBilag(), foer + 1);
  assert.deepEqual(spurt, [
    `${melding}\n\nVil du importere filen likevel?`,
    `${melding}\n\nVil du importere filen likevel?`,
  ]);
  assert.equal((await app.invoke('firmaDb.hent')).navn, 'Snekker Berg');
  await page.close();
});
