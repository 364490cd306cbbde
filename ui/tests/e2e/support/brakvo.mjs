// Starting the program for end-to-end tests.
//
//   import { startBrakvo } from './support/brakvo.mjs';
//   const app = await startBrakvo();            // `brakvo --serve` on a fresh, empty data folder
//   await page.goto(app.url);                   // the address carries the invoke key in its fragment
//   await app.invoke('database_info');          // a bridge call straight from the test
//   app.stderr();                               // what the program wrote (dialog and opener lines)
//   await app.stop();
//
// Options: { env: {...} } adds environment variables (BRAKVO_NOW, BRAKVO_DIALOGSVAR, …),
// { dataDir } reuses a data folder (HOME and XDG_CONFIG_HOME) instead of a new one, { bin } starts
// another copy of the program (one with a stand-in connector beside it, say).
// By default the database is seeded and marked past onboarding before the test sees the URL, so the
// wizard does not cover the app; { onboarding: true } leaves a fresh database as a first start finds it.
// BRAKVO_BIN names the binary (scripts/test sets it); else build/host/brakvo of this checkout.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const her = dirname(fileURLToPath(import.meta.url));
export const brakvoBin = process.env.BRAKVO_BIN || resolve(her, '../../../../build/host/brakvo');

// The update check at start-up asks this loopback address, where nothing listens, instead of the
// maker's update server; a test that serves a manifest passes its own BRAKVO_OPPDATERING_URL.
export const OPPDATERING_AV = { BRAKVO_OPPDATERING_URL: 'http://127.0.0.1:9/last-ned/latest.json' };

export function nyDatamappe() {
  return mkdtempSync(join(tmpdir(), 'brakvo-e2e-'));
}

// Waits for the first line of standard output that matches, or fails with what the program said.
function ventPaaLinje(barn, monster, hentStderr, frist = 20000) {
  return new Promise((ok, feil) => {
    let buffer = '';
    const tidsavbrudd = setTimeout(
      () => feil(new Error(`brakvo svarte ikke innen ${frist} ms:\n${hentStderr()}`)),
      frist,
    );
    const avslutt = (kode) => {
      clearTimeout(tidsavbrudd);
      feil(new Error(`brakvo avsluttet med ${kode} før start:\n${hentStderr()}`));
    };
    barn.once('exit', avslutt);
    barn.stdout.on('data', (d) => {
      buffer += d;
      const treff = buffer.match(monster);
      if (treff) {
        clearTimeout(tidsavbrudd);
        barn.off('exit', avslutt);
        ok(treff);
      }
    });
  });
}

export function stoppProsess(barn, frist = 5000) {
  if (barn.exitCode !== null || barn.signalCode !== null) return Promise.resolve();
  return new Promise((ok) => {
    const drep = setTimeout(() => barn.kill('SIGKILL'), frist);
    barn.once('exit', () => {
      clearTimeout(drep);
      ok();
    });
    barn.kill('SIGTERM');
  });
}

// A start the program cannot seed (a damaged file, say) is left for the page to report.
async function forbiOnboarding(invoke) {
  try {
    await invoke('seed.seedHvisTom');
    const konfigurasjon = await invoke('konfigurasjonDb.hent');
    if (konfigurasjon && !konfigurasjon.onboardingFullfort) {
      await invoke('konfigurasjonDb.markerOnboardingFullfort', { id: konfigurasjon.id });
    }
  } catch {
    // the page shows the start-up error itself
  }
}

export async function startBrakvo({ env = {}, dataDir, args = [], onboarding = false, bin = brakvoBin } = {}) {
  const egenMappe = !dataDir;
  const mappe = dataDir ?? nyDatamappe();
  // HOME too, so the start-up copy of the database and the owner's folders stay in the test's folder.
  // Dialogs answer as cancelled unless a test names its answers; an empty name is the browser's own.
  const miljo = {
    ...process.env,
    HOME: mappe,
    XDG_CONFIG_HOME: mappe,
    BRAKVO_DIALOGSVAR: join(mappe, 'ingen-dialogsvar.json'),
    ...OPPDATERING_AV,
    ...env,
  };
  const barn = spawn(bin, ['--serve', ...args], {
    env: miljo,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  barn.stderr.on('data', (d) => (stderr += d));
  const [url, origin, key] = await ventPaaLinje(
    barn,
    /^(http:\/\/127\.0\.0\.1:\d+)\/#key=([0-9a-f]{64})$/m,
    () => stderr,
  );

  async function invoke(cmd, args = {}) {
    const svar = await fetch(`${origin}/ipc`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Brakvo-Key': key },
      body: JSON.stringify({ cmd, args }),
    });
    const verdi = await svar.json();
    if (!svar.ok) throw Object.assign(new Error(verdi.feil), verdi, { status: svar.status });
    return verdi;
  }
  if (!onboarding) await forbiOnboarding(invoke);

  return {
    url,
    origin,
    key,
    dataDir: mappe,
    // The file the program reads its dialogs' answers from, for a test that answers as it goes.
    dialogsvar: miljo.BRAKVO_DIALOGSVAR,
    prosess: barn,
    stderr: () => stderr,
    invoke,
    async stop() {
      await stoppProsess(barn);
      if (egenMappe) rmSync(mappe, { recursive: true, force: true });
    },
  };
}
