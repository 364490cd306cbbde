// Both themes read: every section, each of its tabs and every dialog of the page, in the light and
// the dark theme, in a real browser, with no text below WCAG AA contrast against the background
// behind it. The dialogs are found in the page's own code, so a new one cannot slip past the tour.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  DIALOGER,
  dialogfiler,
  fyllBoker,
  IKKE_PAA_OMVISNINGEN,
  kontrastfeil,
  omvisning,
} from './support/omvisning.mjs';
import { startOkt } from './support/okt.mjs';

let okt;
let app;
let browser;
before(async () => {
  okt = await startOkt({ env: { BRAKVO_NOW: '2026-03-10T12:00:00.000Z' } });
  ({ app, browser } = okt);
  await fyllBoker(app);
});
after(() => okt?.stopp());

for (const tema of ['light', 'dark']) {
  test(`every section's, tab's and dialog's text reads against its background in the ${tema} theme`, async () => {
    const funn = [];
    const sidefeil = await omvisning(browser, app, tema, async (page, id) => {
      for (const f of await kontrastfeil(page)) funn.push({ seksjon: id, ...f });
    });
    assert.deepEqual(sidefeil, []);
    assert.deepEqual(funn, [], JSON.stringify(funn, null, 1));
  });
}

test('the tour opens every dialog of the page, or says why it cannot', () => {
  const paaOmvisningen = new Set([...DIALOGER.map((d) => d.fil), ...Object.keys(IKKE_PAA_OMVISNINGEN)]);
  assert.deepEqual(dialogfiler(), [...paaOmvisningen].sort());
});
