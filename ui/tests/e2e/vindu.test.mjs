// The real window (Qt WebEngine) under a virtual display: it renders the interface and a bridge
// call through the injected key succeeds. This is what catches a browser feature the window's
// older engine lacks. The system language is English here, as on many desktops: the window must
// still be Norwegian.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { ventPaaUtdata } from './support/utdata.mjs';
import { startVindu } from './support/vindu.mjs';

let vindu;
let page;
const svarmappe = mkdtempSync(join(tmpdir(), 'brakvo-dialog-'));
const svarfil = join(svarmappe, 'svar.json');

const ventPaa = (tekst) => ventPaaUtdata(vindu, (ut) => ut.includes(tekst));

// A link the test clicks, added to the page.
async function lenke(id, href, target) {
  await page.evaluate(
    (a) => {
      const el = document.createElement('a');
      el.href = a.href;
      if (a.target) el.target = a.target;
      el.textContent = a.id;
      el.id = a.id;
      document.body.append(el);
    },
    { id, href, target },
  );
}

before(async () => {
  writeFileSync(svarfil, JSON.stringify({ bekreft: false }));
  const engelsk = { LANG: 'en_US.UTF-8', LC_ALL: 'en_US.UTF-8', LANGUAGE: 'en_US' };
  vindu = await startVindu({ env: { BRAKVO_DIALOGSVAR: svarfil, ...engelsk } });
  page = await vindu.side();
});

after(async () => {
  await vindu?.stop();
  rmSync(svarmappe, { recursive: true, force: true });
});

test('the window renders the shell and its start-up answers through the bridge', async () => {
  await page.waitForSelector('nav.sidemeny', { timeout: 30000 });
  // The sections come from the start-up command, the version line from the app service.
  await page.waitForFunction(() => document.querySelector('.sidemeny-versjon')?.textContent === 'v3.7.0');
  const seksjoner = await page.$$eval('nav.sidemeny button', (knapper) => knapper.map((k) => k.textContent));
  // The preparing start seeded first, so this second start has added Fradrag.
  assert.deepEqual(seksjoner, ['Dashboard', 'Fakturering', 'Fradrag', 'Kunder', 'Rapporter', 'Innstillinger']);
  assert.equal(await page.title(), 'Brakvo');
  // The key came by the injected script, never in the address.
  assert.equal(new URL(page.url()).hash, '');
  assert.equal(await page.evaluate(() => typeof window.__BRAKVO_NOKKEL__), 'string');
});

test('a _blank link goes to the system opener and the window stays on the app', async () => {
  const foer = page.url();
  await lenke('ekstern', 'https://example.org/hjelp', '_blank');
  await page.click('#ekstern');
  await ventPaa('opener: url https://example.org/hjelp');
  assert.equal(page.url(), foer);

  // Ctrl-click on an ordinary link: the same, and the window stays.
  await lenke('epost', 'mailto:post@example.org');
  await page.keyboard.down('Control');
  await page.click('#epost');
  await page.keyboard.up('Control');
  await ventPaa('opener: url mailto:post@example.org');
  assert.equal(page.url(), foer);
});

test("the page's confirm is a synchronous native yes/no and alert a native message", async () => {
  assert.equal(await page.evaluate(() => window.confirm('Slette bilaget?')), false);
  writeFileSync(svarfil, JSON.stringify({ bekreft: true }));
  assert.equal(await page.evaluate(() => window.confirm('Slette bilaget?')), true);
  await ventPaa('"tekst":"Slette bilaget?"');
  await page.evaluate(() => window.alert('Lagret.'));
  await ventPaa('"dialog":"melding","tekst":"Lagret."');
});

test('the window never leaves the app: web addresses go to the opener, anything else nowhere', async () => {
  const foer = page.url();
  const foerLinjer = vindu.stderr().length;
  for (const adresse of ['file:///etc/passwd', 'https://example.org/bort']) {
    await page.evaluate((a) => {
      window.location.href = a;
    }, adresse);
  }
  await ventPaa('opener: url https://example.org/bort');
  assert.equal(page.url(), foer);
  assert.equal(await page.$eval('.sidemeny-navn', (e) => e.textContent), 'Brakvo');
  assert.equal(vindu.stderr().slice(foerLinjer).includes('opener: url file:'), false);
});

test('about:blank, by a link or by the script, never takes the window off the app', async () => {
  const opprinnelse = new URL(page.url()).origin;
  // The engine commits about:blank without asking and the window takes it straight back: the
  // app is back once a new document of it stands, one without the mark set before the step.
  const merk = () => page.evaluate(() => (window.__foerSteget = true));
  const paaAppen = () =>
    page.waitForFunction(
      (o) => location.origin === o && !!document.querySelector('nav.sidemeny') && !window.__foerSteget,
      { timeout: 15000 },
      opprinnelse,
    );
  await lenke('tom', 'about:blank');
  await merk();
  await page.click('#tom');
  await paaAppen();

  await merk();
  await page.evaluate(() => {
    window.location.href = 'about:blank';
  });
  await paaAppen();
  assert.equal(new URL(page.url()).origin, opprinnelse);
});

// The window's pages as DevTools lists them: the app's page, and any the engine was asked to open.
async function sider() {
  return (await vindu.browser.targets()).filter((t) => t.type() === 'page');
}

test('a page the script opens on about:blank goes away once it has loaded', { timeout: 60000 }, async () => {
  const foer = await sider();
  // Listening from before the page is opened, so its going cannot pass unseen.
  let borte;
  const gaatt = new Promise((ok) => (borte = ok));
  const naarBorte = (t) => {
    if (t.type() === 'page' && !foer.includes(t)) borte(t);
  };
  vindu.browser.on('targetdestroyed', naarBorte);
  try {
    const apnet = vindu.browser.waitForTarget((t) => t.type() === 'page' && !foer.includes(t));
    await page.evaluate(() => {
      window.open('about:blank');
    });
    const ny = await apnet;
    assert.equal(await gaatt, ny);
  } finally {
    vindu.browser.off('targetdestroyed', naarBorte);
  }
  assert.deepEqual(await sider(), foer);
  assert.equal(await page.$eval('.sidemeny-navn', (e) => e.textContent), 'Brakvo');
});

// The text a date field shows, read from its own (user-agent) shadow tree through DevTools.
async function datofeltTekst(id) {
  const cdp = await page.createCDPSession();
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: -1, pierce: true });
    const finn = (node) => {
      if (node.attributes?.includes('id') && node.attributes[node.attributes.indexOf('id') + 1] === id) return node;
      for (const barn of [...(node.children ?? []), ...(node.shadowRoots ?? [])]) {
        const treff = finn(barn);
        if (treff) return treff;
      }
      return null;
    };
    const tekst = (node) =>
      node.nodeType === 3
        ? node.nodeValue
        : [...(node.children ?? []), ...(node.shadowRoots ?? [])].map(tekst).join('');
    const felt = finn(root);
    assert.ok(felt, `fant ikke #${id}`);
    return tekst(felt).trim();
  } finally {
    await cdp.detach();
  }
}

test('under an English system locale the window is Norwegian: date fields, numbers and the language told', async () => {
  await page.evaluate(() => {
    const felt = document.createElement('input');
    felt.type = 'date';
    felt.id = 'datofelt';
    felt.value = '2026-12-16';
    document.body.append(felt);
  });
  assert.equal(await datofeltTekst('datofelt'), '16.12.2026');
  const side = await page.evaluate(() => ({
    spraak: navigator.language,
    spraakliste: navigator.languages,
    tall: new Intl.NumberFormat(undefined, { minimumFractionDigits: 2 }).format(1234.5),
  }));
  assert.match(side.spraak, /^nb\b/);
  assert.equal(side.spraakliste[0], 'nb-NO');
  assert.equal(side.tall, '1\u00a0234,50');
});

const xdotool = (...args) =>
  execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: vindu.display }, encoding: 'utf8' });

test("the window carries the class the desktop entry names, so the desktop pairs it with the entry's icon", () => {
  // StartupWMClass=Brakvo in the package's entry; xdotool fails when no window matches.
  assert.match(xdotool('search', '--class', '^Brakvo$'), /^\d+/);
});

test('Ctrl+wheel leaves the zoom at 1', async () => {
  const zoom = () => page.evaluate(() => ({ faktor: window.devicePixelRatio, bredde: window.innerWidth }));
  const foer = await zoom();
  assert.equal(foer.faktor, 1);
  // The engine zooms on a Ctrl+wheel that no script cancelled: the page notes each wheel step and
  // whether it was cancelled. One step without Ctrl comes last; the steps reach the page in order.
  await page.evaluate(() => {
    window.__hjul = [];
    addEventListener('wheel', (e) => window.__hjul.push({ ctrl: e.ctrlKey, avbrutt: e.defaultPrevented }));
  });
  // Real X input (DevTools' own wheel events never take the engine's zoom path): the pointer over
  // the window, which sits centred on the display, and three wheel steps up with Ctrl held.
  xdotool('mousemove', '960', '540');
  xdotool('keydown', 'ctrl', 'click', '--repeat', '3', '4', 'keyup', 'ctrl', 'click', '5');
  await page.waitForFunction(() => window.__hjul.some((h) => !h.ctrl));
  const steg = await page.evaluate(() => window.__hjul);
  const medCtrl = steg.filter((h) => h.ctrl);
  // Steps close together may reach the page as one.
  assert.ok(medCtrl.length > 0, JSON.stringify(steg));
  assert.ok(
    medCtrl.every((h) => h.avbrutt),
    JSON.stringify(steg),
  );
  assert.deepEqual(await zoom(), foer);
});
