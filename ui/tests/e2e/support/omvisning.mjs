// A tour of every section in one theme, for the contrast test and the screenshot script: books
// with a few of each record so the screens show figures, every section visible, then each section,
// each of its tabs and every dialog of the page opened in turn and handed to `paaSeksjon(page, id)`
// once it stands.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { postSalgOgKjop } from './eksempelbilag.mjs';
import { kontoId, poster } from './bok.mjs';
import { sql } from './database.mjs';
import { ALLE, alleSynlige } from './seksjoner.mjs';
import { nySide } from './side.mjs';

/**
 * Vouchers of 2026 and a VAT-registered company, so reports, VAT and tax screens have content; an
 * asset whose purchase is not in the books, so its warning shows too; a customer with a booked
 * invoice, a quote and a project; a draft in the trash and a voucher with a line that lost its
 * account, so every dialog of the tour has something to open.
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

  const { id: kundeId } = await app.invoke('kundeDb.opprett', {
    kunde: { navn: 'Kari Bygg AS', epost: 'kari@example.no', betalingsfristDager: 14 },
  });
  const linje = { beskrivelse: 'Arbeid', antall: '2', prisPerEnhet: '950', mvaSats: '25' };
  await app.invoke('fakturaRedigering.lagre', {
    kundeId,
    fakturadato: '2026-03-05',
    betalingsfristDager: 14,
    linjer: [linje],
    bokfor: true,
  });
  await app.invoke('tilbudDb.opprett', {
    tilbud: {
      kundeId,
      tittel: 'Nytt bad',
      dato: '2026-03-06',
      gyldigTil: '2026-04-06',
      status: 'kladd',
      linjer: [{ ...linje, enhet: 't' }],
    },
  });
  await app.invoke('prosjekter.lagre', { navn: 'Bad Storgata', status: 'aktiv', kundeId });

  const { id: kladd } = await app.invoke('bilagDb.opprett', {
    bilag: {
      regnskapsaar: 2026,
      dato: '2026-03-02',
      beskrivelse: 'Kladd i papirkurven',
      postert: false,
      linjer: [{ kontoId: await kontoId(app, 6500), debet: '50', kredit: '0', beskrivelse: '', mvaKode: 0 }],
    },
  });
  await app.invoke('bilagDb.slett', { id: kladd });
  // An imported voucher can come with a line whose account is gone.
  const { id: herreloest } = await poster(app, '2026-03-03', 'Importert uten konto', [
    [6800, '120', '0', 0],
    [1920, '0', '120', 0],
  ]);
  sql(app, `UPDATE bilagslinje SET konto_id = NULL WHERE bilag_id = ${herreloest} AND debet = '120'`);
}

const knapp = (navn) => (page) => page.getByRole('button', { name: navn, exact: true }).first().click();
const fane = (id) => (page) => page.locator(`nav.innstillinger-faner button[data-fane="${id}"]`).click();
const iKort = (kort, knappen) => (page) =>
  page.locator('.fr-kort', { hasText: kort }).getByRole('button', { name: knappen }).click();
const etter =
  (...steg) =>
  async (page, app) => {
    for (const s of steg) await s(page, app);
  };
const aapneRad = (testId) => (page) => page.getByTestId(testId).first().click();
const naeringsspesifikasjon = async (page) => {
  await page.getByLabel('Fødselsnummeret ditt').fill('01010012356');
  await page.getByRole('button', { name: 'Generer + forhåndsvis' }).click();
  await page.getByRole('dialog', { name: /^Næringsspesifikasjon for / }).waitFor();
};

// Where a scripted dialog of the program finds its answer (a path to save to, say): the answer
// file the test start names in the data folder, read at each dialog.
const dialogsvar = (app) => app.dialogsvar;

/**
 * Every dialog of the page, by the file that makes it: the section (and tab) it opens from, how
 * it is opened and the name it carries. A dialog is looked at as it first stands, with nothing
 * typed, and closed with Escape (each press closes the topmost).
 */
export const DIALOGER = [
  { fil: 'views/DashboardView/AiOppsettModal.tsx', seksjon: 'dashboard', navn: 'Før regnskapet med AI' },
  { fil: 'dialoger/NyttBilagModal/NyttBilagModal.tsx', seksjon: 'bokforing', navn: 'Nytt bilag' },
  {
    fil: 'views/BokforingView/PrivatBevegelseModal.tsx',
    seksjon: 'bokforing',
    navn: 'Privatuttak / Privatinnskudd',
    aapne: knapp('Privatuttak / -innskudd'),
  },
  { fil: 'views/BokforingView/MaterialkostImportModal.tsx', seksjon: 'bokforing', navn: 'Importer materialkost' },
  {
    fil: 'views/BokforingView/PapirkurvModal.tsx',
    seksjon: 'bokforing',
    navn: 'Papirkurv',
    aapne: (page) => page.getByRole('button', { name: /^Papirkurv \(/ }).click(),
  },
  {
    fil: 'views/BokforingView/HerreloseBilagModal.tsx',
    seksjon: 'bokforing',
    navn: 'Herreløse bilag',
    aapne: knapp('Rett nå'),
  },
  {
    fil: 'views/BokforingView/BilagDetalj.tsx',
    seksjon: 'bokforing',
    navn: /^Bilag \d+-2026$/,
    stopp: 'bilag',
    aapne: aapneRad('bilag-rad'),
  },
  { fil: 'dialoger/MobilKvitteringModal/MobilKvitteringModal.tsx', seksjon: 'bokforing', navn: 'Send fra mobil' },
  { fil: 'dialoger/FakturaModal/FakturaModal.tsx', seksjon: 'fakturering', navn: 'Ny faktura' },
  {
    fil: 'views/FaktureringView/FakturaDetaljModal.tsx',
    seksjon: 'fakturering',
    navn: /^Faktura \d+$/,
    stopp: 'faktura',
    aapne: aapneRad('fakturering-rad'),
  },
  {
    fil: 'views/FaktureringView/InnbetalingModal.tsx',
    seksjon: 'fakturering',
    navn: 'Marker som betalt',
    aapne: etter(aapneRad('fakturering-rad'), knapp('Marker som betalt')),
  },
  {
    fil: 'views/FaktureringView/SendFakturaEpostModal.tsx',
    seksjon: 'fakturering',
    navn: 'Send faktura på e-post',
    aapne: etter(aapneRad('fakturering-rad'), knapp('Send på e-post')),
  },
  {
    fil: 'views/TilbudView/TilbudModal.tsx',
    seksjon: 'tilbud',
    navn: /^Nytt tilbud/,
    stopp: 'Nytt tilbud',
    aapne: knapp('Nytt tilbud'),
  },
  {
    fil: 'views/TilbudView/TilbudDetaljModal.tsx',
    seksjon: 'tilbud',
    navn: /^Tilbud #\d+$/,
    stopp: 'tilbud',
    aapne: aapneRad('tilbud-rad'),
  },
  {
    fil: 'views/GjentakendeFakturaerView/GjentakendeMalModal.tsx',
    seksjon: 'gjentakende_fakturaer',
    navn: 'Ny tilbakevendende faktura',
    stopp: 'Ny mal',
    aapne: knapp('Ny mal'),
  },
  {
    fil: 'views/FasteKostnaderView/FastKostnadEditor.tsx',
    seksjon: 'faste_kostnader',
    navn: 'Ny fast kostnad',
  },
  { fil: 'views/KjorebokView/NyKjoringModal.tsx', seksjon: 'kjorebok', navn: 'Ny kjøring' },
  {
    fil: 'views/FradragView/HjemmekontorModal.tsx',
    seksjon: 'fradrag',
    navn: 'Hjemmekontor-fradrag',
    aapne: iKort('Hjemmekontor', /^Bokfør/),
  },
  {
    fil: 'views/FradragView/DiettModal.tsx',
    seksjon: 'fradrag',
    navn: 'Diett ved tjenestereise',
    aapne: iKort('Diett ved tjenestereise', /^Bokfør/),
  },
  {
    fil: 'views/FradragView/ElektroniskKommunikasjonModal.tsx',
    seksjon: 'fradrag',
    navn: 'Elektronisk kommunikasjon',
    aapne: iKort('Elektronisk kommunikasjon', /^Bokfør/),
  },
  {
    fil: 'views/EiendelerView/EiendelEditor.tsx',
    seksjon: 'eiendeler',
    navn: 'Ny eiendel',
  },
  {
    fil: 'views/PeriodiseringView/PeriodiseringEditor.tsx',
    seksjon: 'periodisering',
    navn: 'Ny periodisering',
  },
  {
    fil: 'views/KunderView/KundeModal.tsx',
    seksjon: 'kunder',
    navn: 'Ny kunde',
  },
  {
    fil: 'views/ProsjekterView/ProsjektModal.tsx',
    seksjon: 'prosjekter',
    navn: 'Nytt prosjekt',
  },
  {
    fil: 'views/ProsjekterView/TimerModal.tsx',
    seksjon: 'prosjekter',
    navn: 'Logg timer',
    aapne: etter(aapneRad('prosjekt-rad'), knapp('Logg timer')),
  },
  {
    fil: 'views/SkattemeldingView/NaeringsspesifikasjonForhaandsvisning.tsx',
    seksjon: 'skattemelding',
    navn: /^Næringsspesifikasjon for \d{4}$/,
    stopp: 'naeringsspesifikasjon',
    aapne: naeringsspesifikasjon,
  },
  {
    fil: 'views/SkattemeldingView/AltinnVeileder.tsx',
    seksjon: 'skattemelding',
    navn: 'Send til Altinn',
    async aapne(page, app) {
      await naeringsspesifikasjon(page);
      writeFileSync(dialogsvar(app), JSON.stringify({ lagre: join(app.dataDir, 'naeringsspesifikasjon.xml') }));
      try {
        await knapp('Last ned XML')(page);
        await page.getByRole('dialog', { name: 'Send til Altinn' }).waitFor();
      } finally {
        writeFileSync(dialogsvar(app), '{}');
      }
    },
  },
  {
    fil: 'views/InnstillingerView/SikkerhetBackupPanel.tsx',
    seksjon: 'innstillinger',
    navn: 'Gjenopprett fra backup?',
    aapne: etter(fane('data'), (page) => page.getByTitle('Gjenopprett fra denne backup-en').first().click()),
  },
  {
    fil: 'views/InnstillingerView/HovedbokImportModal.tsx',
    seksjon: 'innstillinger',
    navn: 'Importer hovedbok',
    aapne: etter(fane('data'), knapp('Importer CSV...')),
  },
  {
    fil: 'views/InnstillingerView/SaftImportModal.tsx',
    seksjon: 'innstillinger',
    navn: 'Importer SAF-T fra annet regnskapssystem',
    aapne: etter(fane('data'), knapp('Importer arkiv...')),
  },
  // Shown at start-up while onboarding is not done; skipping it (Escape) picks a trade's
  // sections, so every section is shown again afterwards.
  {
    fil: 'dialoger/OnboardingModal/OnboardingModal.tsx',
    seksjon: 'innstillinger',
    navn: 'Velkommen til Brakvo',
    async aapne(page, app) {
      sql(app, 'UPDATE konfigurasjon SET onboarding_fullfort = 0');
      await page.reload();
    },
    lukket: (app) => alleSynlige(sql, app),
  },
];

/** Frames that dialogs sit in: no dialog of their own, each file that renders one is. */
export const DIALOGRAMMER = [
  'widgets/PeriodiskEditor.tsx',
  'widgets/Importveiviser.tsx',
  'views/FradragView/Bokforingsramme.tsx',
];

/** Dialogs the tour cannot open, and why. */
export const IKKE_PAA_OMVISNINGEN = {
  'dialoger/OppdateringModal/OppdateringModal.tsx':
    'opens only when the update server named as the program starts offers a newer version; ' +
    'innstillinger.test.mjs starts one and opens it',
};

const kilde = resolve(dirname(fileURLToPath(import.meta.url)), '../../../src');

/**
 * Every file of the page that makes a dialog, read from the page's own code: those that render
 * the dialog frame (`Dialogramme`) or a frame of DIALOGRAMMER, the frames themselves left out.
 */
export function dialogfiler() {
  const rammer = ['Dialogramme', ...DIALOGRAMMER.map((f) => basename(f, '.tsx'))].map((r) => new RegExp(`<${r}\\b`));
  return readdirSync(kilde, { recursive: true })
    .filter((f) => f.endsWith('.tsx') && !f.endsWith('.test.tsx') && !DIALOGRAMMER.includes(f))
    .filter((f) => {
      const tekst = readFileSync(join(kilde, f), 'utf8');
      return rammer.some((r) => r.test(tekst));
    })
    .sort();
}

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

async function lukkDialoger(page) {
  const dialoger = page.getByRole('dialog');
  for (let n = await dialoger.count(); n > 0; n = await dialoger.count()) {
    await page.keyboard.press('Escape');
    await page.waitForFunction((foer) => document.querySelectorAll('[role="dialog"]').length < foer, n);
  }
}

/**
 * Opens `app` in a page of `browser` in `tema` ("light" or "dark") and visits every section, every
 * tab of it and every dialog of DIALOGER; `paaSeksjon(page, stopp)` is called at each, with
 * "seksjon", "seksjon/fane" or "seksjon + dialog". Returns the page's script errors.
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

    for (const d of DIALOGER.filter((d) => d.seksjon === id)) {
      await (d.aapne ?? knapp(d.navn))(page, app);
      await page.getByRole('dialog', { name: d.navn, exact: true }).waitFor();
      await ferdigLastet(page);
      await paaSeksjon(page, `${id} + ${d.stopp ?? d.navn}`);
      await lukkDialoger(page);
      await d.lukket?.(app);
    }
  }
  await page.context().close();
  return page.feil;
}

/**
 * Every piece of visible text whose colour against the background behind it is below WCAG AA
 * (4.5:1, or 3:1 for large text), read from the computed styles. Disabled controls are exempt,
 * as WCAG has them; transparent layers are blended down to the first opaque one. While a dialog is
 * open only the topmost is read: the page behind it is inert and was read without it.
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
    const rot = [...document.querySelectorAll('[role="dialog"][aria-modal="true"]')].pop() ?? document.body;
    for (const el of rot.querySelectorAll('*')) {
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
