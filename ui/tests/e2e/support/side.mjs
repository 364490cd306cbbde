// A page of its own for a test: a fresh browser context (no storage shared with other pages), the
// page's uncaught script errors gathered in `page.feil`, and `page.sjekkFeil()` failing the test
// when there were any.
//
//   const page = await nySide(browser, { colorScheme: 'dark', acceptDownloads: true });
import assert from 'node:assert/strict';

export async function nySide(browser, { viewport = { width: 1280, height: 800 }, ...valg } = {}) {
  const context = await browser.newContext({ viewport, ...valg });
  const page = await context.newPage();
  const feil = [];
  page.on('pageerror', (e) => feil.push(e.message));
  page.feil = feil;
  page.sjekkFeil = () => assert.deepEqual(feil, []);
  return page;
}
