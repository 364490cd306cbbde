// Debian's Chromium, headless, driven by Playwright (playwright-core: no browser download).
//
//   import { launchChromium } from './support/chromium.mjs';
//   const browser = await launchChromium();
//   const page = await browser.newPage();
//   ...
//   await browser.close();
//
// Background networking is off: the machine has no network beyond loopback.
import { chromium } from 'playwright-core';

export const chromiumFlagg = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchChromium(valg = {}) {
  return chromium.launch({
    executablePath: process.env.BRAKVO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: chromiumFlagg,
    ...valg,
  });
}
