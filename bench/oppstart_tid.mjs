// Time from process start to the first interactive screen (the shell's sidebar in a browser
// against `brakvo --serve`), as the median of several runs, for a first start on a new database
// and for a later start; and the size of the embedded user interface.
//
//   node bench/oppstart_tid.mjs [runs]        (BRAKVO_BIN names the binary; default build/host/brakvo)
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { nyDatamappe, startBrakvo } from '../ui/tests/e2e/support/brakvo.mjs';
import { launchChromium } from '../ui/tests/e2e/support/chromium.mjs';

const runder = Number(process.argv[2] ?? 7);
const median = (tall) => [...tall].sort((a, b) => a - b)[Math.floor(tall.length / 2)];

async function enStart(browser, dataDir) {
  const t0 = performance.now();
  const app = await startBrakvo({ dataDir });
  const page = await browser.newPage();
  await page.goto(app.url);
  await page.locator('nav.sidemeny').waitFor();
  const ms = performance.now() - t0;
  await page.close();
  await app.stop();
  return ms;
}

const browser = await launchChromium();
await enStart(browser, nyDatamappe()); // warms the file cache and the browser
const forste = [];
const senere = [];
for (let i = 0; i < runder; i++) {
  const mappe = nyDatamappe();
  forste.push(await enStart(browser, mappe));
  senere.push(await enStart(browser, mappe));
}
await browser.close();

function filer(mappe) {
  return readdirSync(mappe).flatMap((navn) => {
    const sti = join(mappe, navn);
    return statSync(sti).isDirectory() ? filer(sti) : [sti];
  });
}
const dist = resolve(import.meta.dirname, '../ui/dist');
const alle = filer(dist);
const raa = alle.reduce((sum, f) => sum + statSync(f).size, 0);
const komprimert = alle.reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);
const hoved = alle.filter((f) => /\/index-[\w-]+\.js$/.test(f)).reduce((sum, f) => sum + statSync(f).size, 0);

const kb = (b) => `${(b / 1024).toFixed(1)} KiB`;
console.log(`oppstart til første interaktive skjerm, median av ${runder}:`);
console.log(`  første start (ny database): ${median(forste).toFixed(0)} ms  [${forste.map((t) => t.toFixed(0)).join(', ')}]`);
console.log(`  senere start:               ${median(senere).toFixed(0)} ms  [${senere.map((t) => t.toFixed(0)).join(', ')}]`);
console.log(`innebygd brukergrensesnitt: ${alle.length} filer, ${kb(raa)} (gzip ${kb(komprimert)}); hovedbunt ${kb(hoved)}`);
