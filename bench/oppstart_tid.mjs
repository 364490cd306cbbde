// Time from process start to the first interactive screen (the shell's sidebar in a browser
// against `brakvo --serve`), as the median of several runs, for a first start on a new database
// and for a later start; and the size of the embedded user interface.
//
//   node bench/oppstart_tid.mjs [runs]        (BRAKVO_BIN names the binary; default build/host/brakvo)
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { nyDatamappe, startBrakvo } from "../ui/tests/e2e/support/brakvo.mjs";
import { launchChromium } from "../ui/tests/e2e/support/chromium.mjs";

const runder = Number(process.argv[2] ?? 7);
const median = (tall) =>
  [...tall].sort((a, b) => a - b)[Math.floor(tall.length / 2)];

// The page notes the moment the sidebar enters the document itself: the test driver's own waiting
// polls, and would add its polling interval to the figure.
const noterSidemeny = () => {
  const noter = () => {
    if (
      window.__sidemeny === undefined &&
      document.querySelector("nav.sidemeny")
    )
      window.__sidemeny = performance.timeOrigin + performance.now();
  };
  new MutationObserver(noter).observe(document, {
    childList: true,
    subtree: true,
  });
};

// The browser tab exists before the clock starts: opening one is the browser's cost, not ours.
async function enStart(browser, dataDir) {
  const page = await browser.newPage();
  await page.addInitScript(noterSidemeny);
  const t0 = Date.now();
  const app = await startBrakvo({ dataDir });
  const tUrl = Date.now();
  await page.goto(app.url);
  await page.locator("nav.sidemeny").waitFor();
  const sidemeny = await page.evaluate(() => window.__sidemeny);
  // The page's own share: from the start of its navigation to the sidebar.
  const side = await page.evaluate(
    () => window.__sidemeny - performance.timeOrigin,
  );
  await page.close();
  await app.stop();
  return { ms: sidemeny - t0, prosess: tUrl - t0, side };
}

const browser = await launchChromium();
await enStart(browser, nyDatamappe()); // warms the file cache and the browser
const forste = [];
const senere = [];
const prosess = [];
const side = [];
for (let i = 0; i < runder; i++) {
  const mappe = nyDatamappe();
  const a = await enStart(browser, mappe);
  const b = await enStart(browser, mappe);
  forste.push(a.ms);
  senere.push(b.ms);
  prosess.push(a.prosess, b.prosess);
  side.push(a.side, b.side);
}
await browser.close();

function filer(mappe) {
  return readdirSync(mappe).flatMap((navn) => {
    const sti = join(mappe, navn);
    return statSync(sti).isDirectory() ? filer(sti) : [sti];
  });
}
const dist = resolve(import.meta.dirname, "../ui/dist");
const alle = filer(dist);
const raa = alle.reduce((sum, f) => sum + statSync(f).size, 0);
const komprimert = alle.reduce(
  (sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length,
  0,
);
const hoved = alle
  .filter((f) => /\/index-[\w-]+\.js$/.test(f))
  .reduce((sum, f) => sum + statSync(f).size, 0);

const kb = (b) => `${(b / 1024).toFixed(1)} KiB`;
console.log(`oppstart til første interaktive skjerm, median av ${runder}:`);
console.log(
  `  første start (ny database): ${median(forste).toFixed(0)} ms  [${forste.map((t) => t.toFixed(0)).join(", ")}]`,
);
console.log(
  `  senere start:               ${median(senere).toFixed(0)} ms  [${senere.map((t) => t.toFixed(0)).join(", ")}]`,
);
console.log(
  `  av dette: prosessen til adressen er klar ${median(prosess).toFixed(0)} ms, siden til sidemenyen ${median(side).toFixed(0)} ms`,
);
console.log(
  `innebygd brukergrensesnitt: ${alle.length} filer, ${kb(raa)} (gzip ${kb(komprimert)}); hovedbunt ${kb(hoved)}`,
);
