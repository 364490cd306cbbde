// The receipt reader reads a picture on one engine thread in the program itself, where the OCR
// engine's thread runtime comes with Qt's core and has read its environment before the program
// runs. A team of engine threads would stay in the program after the reading, waiting for the
// next one: the program has no more threads after reading a photo than the reading's own.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { startBrakvo } from './support/brakvo.mjs';
import { launchChromium } from './support/chromium.mjs';

const traader = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/Threads:\s+(\d+)/)[1]);

// A receipt as a picture: the browser's screenshot of its lines.
async function kvitteringsbilde() {
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 900, height: 420 } });
    await page.setContent(
      '<body style="margin:40px;background:#fff;color:#000;font:32px \'DejaVu Sans\'">' +
        ['Rema 1000 AS', 'Dato 03.03.2026', 'Melk og brød 100,00', 'MVA 25 %: 25,00', 'Totalt kr 125,00']
          .map((l) => `<div>${l}</div>`)
          .join('') +
        '</body>',
    );
    return await page.screenshot({ type: 'png' });
  } finally {
    await browser.close();
  }
}

test('a photo is read on one engine thread, with no limit in the environment', async () => {
  const png = await kvitteringsbilde();
  const app = await startBrakvo({ env: { OMP_THREAD_LIMIT: undefined } });
  try {
    const les = async () => {
      const { jobbId } = await app.invoke('kvitteringer.les', {
        filnavn: 'kvittering.png',
        mimeType: 'image/png',
        data: png.toString('base64'),
      });
      for (;;) {
        const status = await app.invoke('kvitteringer.status', { jobbId });
        if (status.ferdig) return status;
        await new Promise((ok) => setTimeout(ok, 50));
      }
    };
    const foer = traader(app.prosess.pid);
    const status = await les();
    assert.equal(status.tolkning.beloep, '125');
    // The reading's worker may still be on its way out; an engine team is three threads or more.
    assert.ok(traader(app.prosess.pid) <= foer + 1, `${foer} tråder før lesingen, ${traader(app.prosess.pid)} etter`);
  } finally {
    await app.stop();
  }
});
