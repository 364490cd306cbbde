// One end-to-end session: a folder of the test's own, the dialog answers the program reads from it,
// the program (`brakvo --serve` on a fresh data folder) and the browser, started side by side; `stopp`
// ends them and removes the folder.
//
//   import { startOkt } from './support/okt.mjs';
//   let okt, app, browser;
//   before(async () => {
//     okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' }, svar: { lagre: '…' } });
//     ({ app, browser } = okt);
//   });
//   after(() => okt?.stopp());
//   writeFileSync(okt.svarfil, JSON.stringify({ aapne: [sti] }));   // the next dialogs' answers
//   join(okt.mappe, 'valgt.pdf');                                   // files of the test
//
// Options: `env` and the other options of startBrakvo (`onboarding`, `bin`); `svar`, the first
// answers (until then each dialog answers as cancelled); `app: false` starts no program, for a test
// that starts its own. Options that name the test's files are given as a function of the folder,
// which may also put files there first:
//   startOkt((mappe) => ({ svar: { lagre: join(mappe, 'faktura.pdf') } }))
// Screenshots go to `skjermbilder`: BRAKVO_SKJERMBILDER, else <tmp>/brakvo-skjermbilder.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startBrakvo } from './brakvo.mjs';
import { launchChromium } from './chromium.mjs';

export const skjermbilder = process.env.BRAKVO_SKJERMBILDER || join(tmpdir(), 'brakvo-skjermbilder');
mkdirSync(skjermbilder, { recursive: true });

export async function startOkt(valg = {}) {
  const mappe = mkdtempSync(join(tmpdir(), 'brakvo-okt-'));
  const svarfil = join(mappe, 'dialogsvar.json');
  let env, svar, app, resten;
  try {
    ({ env = {}, svar, app = true, ...resten } = typeof valg === 'function' ? await valg(mappe) : valg);
    if (svar) writeFileSync(svarfil, JSON.stringify(svar));
  } catch (e) {
    rmSync(mappe, { recursive: true, force: true });
    throw e;
  }
  const [startet, nettleser] = await Promise.allSettled([
    app ? startBrakvo({ ...resten, env: { BRAKVO_DIALOGSVAR: svarfil, ...env } }) : undefined,
    launchChromium(),
  ]);
  const okt = {
    mappe,
    svarfil,
    app: startet.value,
    browser: nettleser.value,
    async stopp() {
      await okt.browser?.close();
      await okt.app?.stop();
      rmSync(mappe, { recursive: true, force: true });
    },
  };
  const feil = [startet, nettleser].find((s) => s.status === 'rejected');
  if (feil) {
    await okt.stopp();
    throw feil.reason;
  }
  return okt;
}
