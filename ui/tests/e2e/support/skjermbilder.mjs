// Screenshots of every section, each of its tabs and the dialogs it opens, in both themes, for a reviewer to look at all at once:
//   bash scripts/skjermbilder [folder]     (default: <tmp>/brakvo-skjermbilder-alle)
// Writes <tema>-<stop>.png and an index.html that shows them side by side.
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { startOkt } from './okt.mjs';
import { fyllBoker, omvisning, stoppnavn } from './omvisning.mjs';

const mappe = resolve(process.argv[2] || join(tmpdir(), 'brakvo-skjermbilder-alle'));
mkdirSync(mappe, { recursive: true });
const okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
const { app, browser } = okt;
try {
  await fyllBoker(app);
  const stopp = new Set();
  for (const tema of ['light', 'dark'])
    await omvisning(browser, app, tema, (page, id) => {
      stopp.add(id);
      return page.screenshot({ path: join(mappe, `${tema}-${stoppnavn(id)}.png`), fullPage: true });
    });
  const rader = [...stopp]
    .map((id) => {
      const fil = stoppnavn(id);
      return `<tr><th>${id}</th><td><img src="light-${fil}.png"></td><td><img src="dark-${fil}.png"></td></tr>`;
    })
    .join('\n');
  writeFileSync(
    join(mappe, 'index.html'),
    `<!doctype html><meta charset="utf-8"><title>Brakvo – alle seksjoner</title>
<style>img{width:600px;border:1px solid #ccc}th{text-align:left;vertical-align:top}</style>
<table><tr><th></th><th>Lyst tema</th><th>Mørkt tema</th></tr>
${rader}
</table>\n`,
  );
  console.log(`Skjermbilder i ${mappe}/index.html`);
} finally {
  await okt.stopp();
}
