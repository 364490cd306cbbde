// A tour of every section in one theme, for the contrast test and the screenshot script: books
// with a few vouchers so the screens show figures, every section visible, then each section opened
// in turn and handed to `paaSeksjon(page, id)` once its view stands.
import { postSalgOgKjop } from './eksempelbilag.mjs';
import { sql } from './database.mjs';
import { ALLE, alleSynlige } from './seksjoner.mjs';
import { nySide } from './side.mjs';

/**
 * Vouchers of 2026 and a VAT-registered company, so reports, VAT and tax screens have content, and
 * an asset whose purchase is not in the books, so its warning shows too.
 */
export async function fyllBoker(app) {
  await app.invoke('databaseKopier.lagDatabaseKopi');
  sql(app, 'UPDATE firma SET mva_registrert = 1');
  alleSynlige(sql, app);
  await postSalgOgKjop(app);
  await app.invoke('eiendelDb.opprett', {
    eiendel: {
      navn: 'Båndsag',
      leverandor: 'Verktøy AS',
      kjopDato: '2026-01-05',
      kjopBeloep: '60000',
      levetidAar: 5,
      avskrivningsMetode: 'lineaer',
      kontoEiendel: 1230,
      kontoAvskrivning: 6020,
      aktiv: true,
      notater: '',
    },
  });
}

// The dialogs each section opens, by the button that opens them (or a function that opens one).
// A dialog is looked at as it first stands, with nothing typed, and closed with Escape.
export const DIALOGER = {
  dashboard: ['Før regnskapet med AI'],
  bokforing: ['Nytt bilag', 'Privatuttak / -innskudd'],
  fakturering: ['Ny faktura'],
  tilbud: ['Nytt tilbud'],
  gjentakende_fakturaer: ['Ny mal'],
  faste_kostnader: ['Ny fast kostnad'],
  kjorebok: ['Ny kjøring'],
  eiendeler: ['Ny eiendel'],
  periodisering: ['Ny periodisering'],
  kunder: ['Ny kunde'],
  prosjekter: ['Nytt prosjekt'],
  skattemelding: [
    async function naeringsspesifikasjon(page) {
      await page.getByLabel('Fødselsnummeret ditt').fill('01010012356');
      await page.getByRole('button', { name: 'Generer + forhåndsvis' }).click();
    },
  ],
};

// The tabs of a view: the reports' tab list and the settings' tab bar.
const FANER = '[role="tab"], nav.innstillinger-faner button[data-fane]';

const ferdigLastet = (page) =>
  page
    .getByText(/^(Laster|Beregner)\.\.\./)
    .first()
    .waitFor({ state: 'detached' });

/** A file name of a stop on the tour: "innstillinger", "innstillinger-data-backup", … */
export const stoppnavn = (id) =>
  id
    .toLowerCase()
    .replace(/[^a-z0-9æøå_]+/g, '-')
    .replace(/-+$/, '');

/**
 * Opens `app` in a page of `browser` in `tema` ("light" or "dark") and visits every section, every
 * tab of it and every dialog of DIALOGER; `paaSeksjon(page, stopp)` is called at each, with
 * "seksjon", "seksjon/fane" or "seksjon + dialog".
 */
export async function omvisning(browser, app, tema, paaSeksjon) {
  await app.invoke('lokalLagring.sett', { nokkel: 'brakvo:tema', verdi: tema });
  const page = await nySide(browser, { viewport: { width: 1280, height: 900 }, colorScheme: tema });
  await page.goto(app.url);
  await page.locator('nav.sidemeny').waitFor();
  for (const [id, tittel, , overskrift] of ALLE) {
    await page.locator(`nav.sidemeny button[data-seksjon="${id}"]`).click();
    // Its own heading: the one before stands until the section's view has come.
    await page
      .locator('.visning-tittel', { hasText: overskrift ?? tittel })
      .first()
      .waitFor();
    // The view asks the core for its figures when it opens; "Laster..." gives way to them (a
    // screen that never gets there fails the tour).
    await ferdigLastet(page);
    await paaSeksjon(page, id);

    const faner = page.locator(FANER);
    const navn = await faner.allTextContents();
    for (let i = 1; i < navn.length; i++) {
      await faner.nth(i).click();
      await ferdigLastet(page);
      await paaSeksjon(page, `${id}/${navn[i].trim()}`);
    }
    if (navn.length > 1) await faner.first().click();

    for (const aapner of DIALOGER[id] ?? []) {
      if (typeof aapner === 'function') await aapner(page);
      else await page.getByRole('button', { name: aapner, exact: true }).first().click();
      const dialog = page.getByRole('dialog').last();
      await dialog.waitFor();
      await ferdigLastet(page);
      await paaSeksjon(page, `${id} + ${typeof aapner === 'function' ? aapner.name : aapner}`);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
    }
  }
  await page.context().close();
  return page.feil;
}

/**
 * Every piece of visible text whose colour against the background behind it is below WCAG AA
 * (4.5:1, or 3:1 for large text), read from the computed styles. Disabled controls are exempt,
 * as WCAG has them; transparent layers are blended down to the first opaque one.
 */
export function kontrastfeil(page) {
  return page.evaluate(async () => {
    // Colours are read once every transition has ended (a button just pressed is still fading).
    // A spinner's animation never ends, so only transitions are waited for.
    const overganger = document.getAnimations().filter((a) => a instanceof CSSTransition);
    await Promise.all(overganger.map((a) => a.finished.catch(() => undefined)));
    const les = (tekst) => {
      const m = /rgba?\(([^)]+)\)/.exec(tekst);
      if (!m) return null;
      const d = m[1]
        .split(/[\s,/]+/)
        .filter(Boolean)
        .map((v) => (v.endsWith('%') ? Number(v.slice(0, -1)) / 100 : Number(v)));
      return [d[0], d[1], d[2], d.length > 3 ? d[3] : 1];
    };
    const over = (f, b) => [0, 1, 2].map((i) => f[i] * f[3] + b[i] * (1 - f[3])).concat(1);
    const lys = ([r, g, b]) => {
      const k = (c) => {
        const v = c / 255;
        return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      };
      return 0.2126 * k(r) + 0.7152 * k(g) + 0.0722 * k(b);
    };
    const forhold = (a, b) => {
      const [x, y] = [lys(a), lys(b)].sort((p, q) => q - p);
      return (x + 0.05) / (y + 0.05);
    };
    function bakgrunn(el) {
      const lag = [];
      for (let e = el; e; e = e.parentElement) {
        const c = les(getComputedStyle(e).backgroundColor);
        if (c && c[3] > 0) {
          lag.push(c);
          if (c[3] >= 1) break;
        }
      }
      let b = [255, 255, 255, 1];
      for (const c of lag.reverse()) b = over(c, b);
      return b;
    }
    const synligHelt = (el) => {
      for (let e = el; e; e = e.parentElement) {
        const s = getComputedStyle(e);
        if (s.visibility === 'hidden' || s.display === 'none' || Number(s.opacity) < 1) return false;
        if (e.matches(':disabled, [aria-disabled="true"], [aria-hidden="true"]')) return false;
      }
      return el.getClientRects().length > 0;
    };
    const ut = [];
    for (const el of document.querySelectorAll('body *')) {
      if (el.closest('svg, option, script, style')) continue;
      const tekst = [...el.childNodes]
        .filter((n) => n.nodeType === Node.TEXT_NODE)
        .map((n) => n.textContent.trim())
        .join(' ')
        .trim();
      if (!tekst || !synligHelt(el)) continue;
      const s = getComputedStyle(el);
      const farge = over(les(s.color), bakgrunn(el));
      const r = forhold(farge, bakgrunn(el));
      const storrelse = parseFloat(s.fontSize);
      const stor = storrelse >= 24 || (storrelse >= 18.66 && Number(s.fontWeight) >= 700);
      if (r < (stor ? 3 : 4.5))
        ut.push({
          tekst: tekst.slice(0, 50),
          klasse: `${el.tagName.toLowerCase()}.${[...el.classList].join('.')}`,
          farge: s.color,
          bakgrunn: `rgb(${bakgrunn(el).slice(0, 3).map(Math.round).join(' ')})`,
          forhold: Math.round(r * 100) / 100,
        });
    }
    return ut;
  });
}
