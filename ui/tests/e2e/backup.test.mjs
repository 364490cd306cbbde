// Backups end to end from the settings screen: the full ZIP saved, verified and restored through the
// (scripted) dialogs, then the restart; a database copy made and put back, with the restart that
// follows by itself. The books after each restart are read through the new address.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { poster } from './support/bok.mjs';
import { postSalg } from './support/eksempelbilag.mjs';
import { startBrakvo } from './support/brakvo.mjs';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startOkt } from './support/okt.mjs';

let okt;
let browser;
let mappe;

before(async () => {
  okt = await startOkt({ app: false });
  ({ browser, mappe } = okt);
});

after(() => okt?.stopp());

// The address the program prints when it has started again; listen before asking for the restart.
function nesteStart(app) {
  return new Promise((ok) => {
    let ut = '';
    const lytt = (d) => {
      ut += d;
      const treff = ut.match(/^(http:\/\/127\.0\.0\.1:\d+)\/#key=([0-9a-f]{64})$/m);
      if (!treff) return;
      app.prosess.stdout.off('data', lytt);
      const [url, origin, key] = treff;
      ok({
        url,
        async invoke(cmd, args = {}) {
          const svar = await fetch(`${origin}/ipc`, {
            method: 'POST',
            headers: { 'Content-Type': 'application/json', 'X-Brakvo-Key': key },
            body: JSON.stringify({ cmd, args }),
          });
          return svar.json();
        },
      });
    };
    app.prosess.stdout.on('data', lytt);
  });
}

const beskrivelser = async (app) => (await app.invoke('bilagDb.alle')).map((b) => b.beskrivelse).sort();

async function startMedBok(navn) {
  const svarfil = join(mappe, `${navn}-dialogsvar.json`);
  const app = await startBrakvo({ env: { BRAKVO_DIALOGSVAR: svarfil, BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
  // The archive's SAF-T file needs the company's name and number.
  const firma = await app.invoke('firmaDb.hent');
  await app.invoke('firmaDb.oppdater', {
    id: firma.id,
    endring: { navn: 'Snekker Berg', organisasjonsnummer: '974760673' },
  });
  await postSalg(app);
  const svar = (s) => writeFileSync(svarfil, JSON.stringify(s));
  return { app, svar };
}

async function innstillinger(app) {
  const page = await browser.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  await page.goto(app.url);
  await page.getByRole('button', { name: 'Innstillinger' }).click();
  await page.getByRole('button', { name: 'Data & Backup', exact: true }).click();
  return { page, feil };
}

test('the full archive is saved, verified and restored from the panel, and the program starts again', async () => {
  const { app, svar } = await startMedBok('zip');
  try {
    const { page, feil } = await innstillinger(app);
    const zipSti = join(mappe, 'valgt-backup.zip');
    svar({ lagre: zipSti });
    await page.getByRole('button', { name: 'Eksporter alt (ZIP)' }).click();
    await page
      .getByRole('status')
      .filter({ hasText: '✓ Eksportert: 0 fakturaer, 0 vedlegg, SAF-T for 2026, og 25 tabeller.' })
      .waitFor();
    assert.equal(readFileSync(zipSti).subarray(0, 2).toString(), 'PK');
    // The log has a pipe of its own: its line can reach the test after the page has the answer.
    await ventPaaUtdata(app, (ut) => /brakvo-backup-2026-03-10\.zip/.test(ut));

    // A voucher after the backup, which the restore takes away again.
    await poster(app, '2026-02-03', 'Etter backupen', [
      [6552, '400', '0', 0],
      [1920, '0', '400', 0],
    ]);

    svar({ aapne: [zipSti] });
    await page.getByRole('button', { name: 'Velg og verifiser ZIP' }).click();
    await page.getByText('Gyldig backup — kompatibel med denne app-versjonen.').waitFor();
    assert.match(
      await page.getByTestId('verifisering').textContent(),
      /Laget 10\.03\.2026 \(app 3\.7\.0, skjema 26\)\./,
    );

    // Something that is no archive is refused with the reader's message.
    const soppel = join(mappe, 'ikke-zip.zip');
    writeFileSync(soppel, 'ikke en zip');
    svar({ aapne: [soppel] });
    await page.getByRole('button', { name: 'Velg og verifiser ZIP' }).click();
    await page.getByText('Feil: Klarte ikke pakke ut filen — er det en gyldig backup-ZIP?').waitFor();

    svar({ aapne: [zipSti] });
    await page.getByRole('button', { name: 'Velg backup-ZIP å gjenopprette fra…' }).click();
    await page.getByText('Gyldig backup — klar til å gjenopprettes.').waitFor();
    const knapp = page.getByRole('button', { name: 'Gjenopprett & restart' });
    const ord = page.getByPlaceholder('OVERSKRIV');
    await ord.fill('OVERSKRIV!');
    assert.equal(await knapp.isDisabled(), true);
    await ord.fill('  overskriv ');
    await knapp.click();
    await page.getByText(/^Gjenoppretting fullført \(\d+ setninger\)\.$/).waitFor();
    assert.match(
      await page.getByText('Forrige database sikkerhetskopiert til').textContent(),
      /brakvo-FOR-RESTORE-2026-03-10-12-00-00\.db$/,
    );

    const ny = nesteStart(app);
    await page.getByRole('button', { name: 'Start på nytt nå' }).click();
    const etter = await ny;
    assert.deepEqual(await beskrivelser(etter), ['Salg snekring']);
    assert.deepEqual(feil, []);
  } finally {
    await app.stop();
  }
});

test('a database copy is made and put back from the panel, and the program starts again by itself', async () => {
  const { app } = await startMedBok('kopi');
  try {
    const { page, feil } = await innstillinger(app);
    await page.getByRole('button', { name: 'Lag backup nå' }).click();
    await page.getByRole('status').filter({ hasText: 'Backup lagret: brakvo-2026-03-10-12-00-00.db' }).waitFor();
    await page.getByText('Siste 1 av 1 sikkerhetskopier').waitFor();

    await poster(app, '2026-02-03', 'Etter kopien', [
      [6552, '400', '0', 0],
      [1920, '0', '400', 0],
    ]);
    assert.equal((await beskrivelser(app)).length, 2);

    await page.getByRole('button', { name: 'Gjenopprett', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Gjenopprett fra backup?' });
    await dialog.getByText('Appen vil restartes automatisk etter gjenoppretting.').waitFor();
    const ny = nesteStart(app);
    await dialog.getByRole('button', { name: 'Gjenopprett & restart' }).click();
    await page
      .getByRole('status')
      .filter({
        hasText:
          'Database gjenopprettet. Sikkerhetskopi av nåværende: brakvo-FOR-RESTORE-2026-03-10-12-00-00.db. Appen restartes nå.',
      })
      .waitFor();
    const etter = await ny;
    assert.deepEqual(await beskrivelser(etter), ['Salg snekring']);
    assert.deepEqual(feil, []);
  } finally {
    await app.stop();
  }
});
