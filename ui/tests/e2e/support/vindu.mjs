// The real desktop window under a virtual display, reached through its DevTools port.
//
//   import { startVindu } from './support/vindu.mjs';
//   const vindu = await startVindu();      // Xvfb on a free display, then `brakvo` with DevTools on
//   const page = await vindu.side();       // puppeteer-core Page of the window's web view
//   ...
//   await vindu.stop();                    // closes the program and the display
//
// Options: { env: {...} } and { onboarding: true } as for startBrakvo (by default a short `--serve` run
// on the same data folder first takes the new database past onboarding). The opener is the recording one (BRAKVO_AAPNER=logg),
// so links never start a real browser; its lines show in vindu.stderr().
import { spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';
import { brakvoBin, nyDatamappe, OPPDATERING_AV, startBrakvo, stoppProsess } from './brakvo.mjs';

// Xvfb picks a free display itself and writes its number to the file descriptor we give it.
export function startXvfb() {
  return new Promise((ok, feil) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let stderr = '';
    x.stderr.on('data', (d) => (stderr += d));
    x.once('error', feil);
    x.once('exit', (kode) => feil(new Error(`Xvfb avsluttet (${kode}): ${stderr}`)));
    let tall = '';
    x.stdio[3].on('data', (d) => {
      tall += d;
      if (tall.includes('\n')) ok({ display: `:${tall.trim()}`, stop: () => stoppProsess(x) });
    });
  });
}

function ledigPort() {
  return new Promise((ok, feil) => {
    const s = createServer();
    s.once('error', feil);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

class PortTatt extends Error {}

async function ventPaaDevTools(port, barn, hentStderr, frist = 30000) {
  const slutt = Date.now() + frist;
  while (Date.now() < slutt) {
    if (barn.exitCode !== null) throw new Error(`brakvo avsluttet med ${barn.exitCode}:\n${hentStderr()}`);
    try {
      const svar = await fetch(`http://127.0.0.1:${port}/json/version`);
      if (svar.ok) {
        // The bridge binds a port the system picks and may be given the one just freed for DevTools.
        if (!(svar.headers.get('content-type') ?? '').includes('json')) throw new PortTatt();
        return;
      }
    } catch (e) {
      if (e instanceof PortTatt) throw e;
      // not listening yet
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`DevTools-porten svarte ikke:\n${hentStderr()}`);
}

export async function startVindu(valg = {}) {
  for (let forsok = 1; ; forsok++) {
    try {
      return await startVinduEnGang(valg);
    } catch (e) {
      if (!(e instanceof PortTatt) || forsok === 3) throw e;
    }
  }
}

async function startVinduEnGang({ env = {}, onboarding = false } = {}) {
  const dataDir = nyDatamappe();
  if (!onboarding) await (await startBrakvo({ env, dataDir })).stop();
  const xvfb = await startXvfb();
  const port = await ledigPort();
  const rot = process.getuid?.() === 0;
  const barn = spawn(brakvoBin, [], {
    env: {
      ...process.env,
      DISPLAY: xvfb.display,
      HOME: dataDir,
      XDG_CONFIG_HOME: dataDir,
      BRAKVO_DEVTOOLS_PORT: String(port),
      BRAKVO_AAPNER: 'logg',
      ...OPPDATERING_AV,
      ...(rot ? { QTWEBENGINE_DISABLE_SANDBOX: '1' } : {}),
      ...env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  barn.stderr.on('data', (d) => (stderr += d));
  barn.stdout.on('data', (d) => (stderr += d));
  const stopp = async () => {
    await stoppProsess(barn);
    await xvfb.stop();
    rmSync(dataDir, { recursive: true, force: true });
  };
  try {
    await ventPaaDevTools(port, barn, () => stderr);
    const browser = await puppeteer.connect({ browserURL: `http://127.0.0.1:${port}`, defaultViewport: null });
    return {
      browser,
      dataDir,
      display: xvfb.display,
      prosess: barn,
      stderr: () => stderr,
      async side() {
        const target = await browser.waitForTarget(
          (t) => t.type() === 'page' && t.url().startsWith('http://127.0.0.1:'),
        );
        return target.page();
      },
      async stop() {
        browser.disconnect();
        await stopp();
      },
    };
  } catch (e) {
    await stopp();
    throw e;
  }
}
