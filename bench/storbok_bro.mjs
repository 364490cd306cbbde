// The program's speed and memory on a large book, measured as the owner meets them: every figure
// is a command called over the bridge of `brakvo --serve`, beside its floor measured in the same
// run (for the statements one plain scan of the line table in sqlite3, `SELECT count(*),
// sum(length(debet)) FROM bilagslinje`; for the backup `sqlite3 .backup` and `zip`; for the import
// `sqlite3 .import` of the same file; for a receipt photo the plain `tesseract`), printed with its
// ratio to it. Each row is measured three ways: on the machine as it is, with one CPU-bound process
// per core beside it (started and killed here, each bounded by `timeout`), and with the program and
// its floor held to two cores (taskset). Every account's closing balance and a sample of ledger
// lines are checked against SQL over the same file: the figures stay exact. Run by hand, never by
// the tests:
//
//   node bench/storbok_bro.mjs [ledig] [travelt] [tokjerner]   (default all three; BRAKVO_BIN names
//                                                              the binary, default build/host/brakvo)
//
// The books are built once and kept in BRAKVO_STORBOK (default <tmp>/brakvo-storbok): one year
// (2026) of 347 000 posted vouchers with three lines each (1 041 000 lines; the bank on four in
// seven), drafts and trashed vouchers that must be skipped, a year (2025) of 100 000 vouchers for
// the workbook, and 100 000 rows of the assistant's trail; and a book of 100 000 vouchers
// (300 000 lines) for the dashboard. Delete the folder to build them again.
import { execFileSync, spawn } from "node:child_process";
import { closeSync, cpSync, existsSync, mkdirSync, openSync, readFileSync, readSync, statSync, writeFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { cpus, loadavg, tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { nyDatamappe, startBrakvo } from "../ui/tests/e2e/support/brakvo.mjs";

const her = dirname(fileURLToPath(import.meta.url));
const lager = process.env.BRAKVO_STORBOK || join(tmpdir(), "brakvo-storbok");
const dbFil = (mappe) => join(mappe, "no.tarnelo.brakvo", "brakvo.db");
// The program and its floors run on two cores in that way of measuring, and as they come else.
let kjerner = null;
const medKjerner = (kommando, args) => (kjerner ? ["taskset", ["-c", kjerner, kommando, ...args]] : [kommando, args]);
const sqlite = (fil, sql) =>
  execFileSync(...medKjerner("sqlite3", [fil]), { input: sql, encoding: "utf8", maxBuffer: 1 << 28 });
const median = (tall) => [...tall].sort((a, b) => a - b)[Math.floor(tall.length / 2)];

// --- the books --------------------------------------------------------------------------------

// The SQL of the book, shared with the C++ benchmarks (bench/Storbok.h).
const benkSql = (fil) => readFileSync(join(her, fil), "utf8");
const bilag = (aar, antall) =>
  benkSql("storbok_bilag.sql").replaceAll("%AAR%", String(aar)).replaceAll("%ANTALL%", String(antall));
const LINJER = benkSql("storbok_linjer.sql");

const KONTOER = `
  UPDATE firma SET navn = 'Benk Regnskap ENK', organisasjonsnummer = '987654321', regnskapsaar_start = '2025-01-01';
  ${benkSql("storbok_kontoer.sql")}`;

const AI_RADER = `
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
  INSERT INTO ai_aktivitet (type, status, tittel, detalj, opprettet)
  SELECT CASE i % 3 WHEN 0 THEN 'bilag_kvittering' WHEN 1 THEN 'faktura_utkast' ELSE 'kjorebok_tur' END,
         CASE WHEN i % 4 = 0 THEN 'venter_bruker' ELSE 'fullfort' END, 'Utkast ' || i, 'Detalj ' || i,
         strftime('%Y-%m-%dT%H:%M:%fZ', '2025-01-01', '+' || (i * 7) || ' minutes')
  FROM n;`;

// A book made by the program itself (its migrations, its seeding), then filled in sqlite3.
async function bok(navn, sql) {
  const mappe = join(lager, navn);
  if (existsSync(join(mappe, "ferdig"))) return mappe;
  rmSync(mappe, { recursive: true, force: true });
  mkdirSync(mappe, { recursive: true });
  const t0 = Date.now();
  const app = await startBrakvo({ dataDir: mappe });
  await app.stop();
  sqlite(dbFil(mappe), `BEGIN; ${sql} COMMIT; ANALYZE;`);
  writeFileSync(join(mappe, "ferdig"), "");
  console.log(`  bygde ${navn} på ${((Date.now() - t0) / 1000).toFixed(0)} s`);
  return mappe;
}

// --- measuring --------------------------------------------------------------------------------

// The whole file read once, so every figure (the scan's too) reads the books from the system's
// cache, as after the owner has worked in them a while, not from a disk that a build may just
// have pushed them out to.
function varm(fil) {
  const fd = openSync(fil, "r");
  const buffer = Buffer.alloc(1 << 20);
  try {
    while (readSync(fd, buffer, 0, buffer.length, null) > 0);
  } finally {
    closeSync(fd);
  }
}

// The plain scan in sqlite3's own timer, the first run warming the file's pages.
function skann(fil) {
  const ut = sqlite(fil, `.timer on\n${"SELECT count(*), sum(length(debet)) FROM bilagslinje;\n".repeat(6)}`);
  const tider = [...ut.matchAll(/Run Time: real ([\d.]+)/g)].map((m) => Number(m[1]) * 1000);
  return median(tider.slice(1));
}

// The program started on a data folder, held to the way's cores (every thread, those it makes later
// included: they inherit it).
async function start(valg) {
  const app = await startBrakvo(valg);
  if (kjerner) execFileSync("taskset", ["-a", "-cp", kjerner, String(app.prosess.pid)], { stdio: "ignore" });
  return app;
}

// One CPU-bound process per core while `arbeid` runs, each ended by `timeout` should this script
// die first.
async function medTravleKjerner(arbeid) {
  const brennere = cpus().map(() =>
    spawn("timeout", ["1800", process.execPath, "-e", "for(;;){}"], { stdio: "ignore", detached: true }),
  );
  try {
    return await arbeid();
  } finally {
    for (const b of brennere) {
      try {
        process.kill(-b.pid, "SIGKILL");
      } catch {
        // already gone
      }
    }
  }
}

async function tid(app, cmd, args = {}) {
  const t0 = performance.now();
  const svar = await app.invoke(cmd, args);
  return { ms: performance.now() - t0, svar };
}

// A commit by another connection, as the assistant's connector writes: what was read before is
// read again.
const endreUtenfra = (mappe) => sqlite(dbFil(mappe), "UPDATE firma SET telefon = abs(random()) % 100000000;");

function minne(app) {
  const status = readFileSync(`/proc/${app.prosess.pid}/status`, "utf8");
  const mb = (felt) => Number(status.match(new RegExp(`${felt}:\\s+(\\d+)`))[1]) / 1024;
  return { topp: mb("VmHWM"), naa: mb("VmRSS") };
}
const nullstillTopp = (app) => writeFileSync(`/proc/${app.prosess.pid}/clear_refs`, "5");

// The machine is shared: each figure carries the load it was measured under (the last minute's).
const belastning = () => `belastning ${loadavg()[0].toFixed(1)}`;

let skanning = 0;
function rad(arbeid, ms, mal, merknad = "") {
  const forhold = skanning ? ` ${(ms / skanning).toFixed(3)}× skanningen` : "";
  console.log(
    `  ${arbeid}: ${ms.toFixed(1)} ms${forhold}${merknad ? `  (${merknad})` : ""}  [mål: ${mal}]  {${belastning()}}`,
  );
}
function minnerad(arbeid, mb, mal) {
  console.log(`  ${arbeid}: ${mb.toFixed(0)} MB  [mål: ${mal}]  {${belastning()}}`);
}

// --- exactness --------------------------------------------------------------------------------

// A command after a long pause (a check's SQL): the connection kept alive since may have been
// closed by the program as it was reused; the call is made once more on a new one.
async function etterPause(app, cmd, args) {
  try {
    return await app.invoke(cmd, args);
  } catch (e) {
    if (e.message !== "fetch failed") throw e;
    return app.invoke(cmd, args);
  }
}

// A decimal text as whole øre.
const ore = (tekst) => {
  const [hel, del = ""] = tekst.replace("-", "").split(".");
  const n = BigInt(hel) * 100n + BigInt((del + "00").slice(0, 2));
  return tekst.startsWith("-") ? -n : n;
};
const oreSql = (kolonne) => `CAST(round(CAST(${kolonne} AS REAL) * 100) AS INTEGER)`;
const TELTE = "b.regnskapsaar = 2026 AND b.postert = 1 AND b.slettet_tidspunkt IS NULL";

// Each account's opening balance of 2026 as SQL over the same file gives it: 2025 is the first
// accounting year, so 2026 opens where 2025 closed (2025's own row, else the legacy column, plus
// the year's counted lines), the result accounts' closing carried into 2050.
const IB_2026 = `
  WITH utgaaende AS (
    SELECT k.id, k.nummer,
           coalesce((SELECT ${oreSql("i.beloep")} FROM inngaaende_saldo_per_aar i WHERE i.konto_id = k.id AND i.aar = 2025),
                    ${oreSql("k.inngaaende_saldo")})
           + coalesce((SELECT sum(${oreSql("bl.debet")} - ${oreSql("bl.kredit")}) FROM bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id
                       WHERE bl.konto_id = k.id AND b.regnskapsaar = 2025 AND b.postert = 1 AND b.slettet_tidspunkt IS NULL), 0) AS ore
    FROM konto k),
  ib AS (
    SELECT id, CASE WHEN nummer >= 3000 THEN 0 ELSE ore END
               + CASE WHEN nummer = 2050 THEN (SELECT coalesce(sum(ore), 0) FROM utgaaende WHERE nummer >= 3000) ELSE 0 END AS ore
    FROM utgaaende)`;

// Every account's balance of the year as the program gives it, beside SQL over the same file: the
// year's debits and credits of counted vouchers, the opening balance as above, the closing their sum.
async function sjekkSaldoer(app, mappe) {
  const saldoer = await etterPause(app, "saldoberegner.saldoer", { aar: 2026 });
  const fasit = new Map(
    sqlite(
      dbFil(mappe),
      `${IB_2026}
       SELECT k.id, (SELECT ore FROM ib WHERE ib.id = k.id),
              coalesce(sum(${oreSql("bl.debet")}), 0), coalesce(sum(${oreSql("bl.kredit")}), 0)
       FROM konto k LEFT JOIN (bilagslinje bl JOIN bilag b ON b.id = bl.bilag_id AND ${TELTE}) ON bl.konto_id = k.id
       GROUP BY k.id;`,
    )
      .trim()
      .split("\n")
      .map((l) => l.split("|").map(BigInt))
      .map(([id, ib, d, k]) => [Number(id), { ib, d, k }]),
  );
  let avvik = 0;
  for (const s of saldoer) {
    const f = fasit.get(s.konto.id);
    const ok =
      f &&
      ore(s.inngaaendeBalanse) === f.ib &&
      ore(s.sumDebet) === f.d &&
      ore(s.sumKredit) === f.k &&
      ore(s.utgaaendeBalanse) === f.ib + f.d - f.k;
    if (!ok) {
      avvik++;
      console.log(`  AVVIK konto ${s.konto.nummer}: ${JSON.stringify(s)} mot SQL ${JSON.stringify(f, (_, v) => (typeof v === "bigint" ? String(v) : v))}`);
    }
  }
  const medBevegelse = [...fasit.values()].filter((f) => f.ib || f.d || f.k).length;
  if (medBevegelse !== saldoer.length) avvik++;
  console.log(
    `  sluttsaldoer mot SQL: ${saldoer.length} kontoer, ${avvik ? `${avvik} AVVIK` : "alle like"} (SQL har ${medBevegelse} med bevegelse)`,
  );
}

// Ledger pages of the bank at the start, in the middle and at the end, line by line beside SQL's
// running balance over the same file.
async function sjekkHovedbok(app, mappe, bank) {
  const alle = sqlite(
    dbFil(mappe),
    `SELECT b.nummer, b.dato, sum(${oreSql("bl.debet")} - ${oreSql("bl.kredit")})
       OVER (ORDER BY b.dato, b.sekvensnummer, b.id, bl.id)
     FROM bilag b JOIN bilagslinje bl ON bl.bilag_id = b.id
     WHERE bl.konto_id = ${bank} AND ${TELTE} ORDER BY b.dato, b.sekvensnummer, b.id, bl.id;`,
  )
    .trim()
    .split("\n");
  const ib = BigInt(
    sqlite(dbFil(mappe), `${IB_2026} SELECT ore FROM ib WHERE id = ${bank};`).trim(),
  );
  let sett = 0;
  let avvik = 0;
  for (const fra of [0, Math.floor(alle.length / 2) - 100, alle.length - 200]) {
    const side = await etterPause(app, "rapporter.hovedbok", { kontoId: bank, aar: 2026, fra, antall: 200 });
    side.linjer.forEach((l, i) => {
      const [nummer, dato, netto] = alle[fra + i].split("|");
      sett++;
      if (l.bilagNr !== nummer || l.dato !== dato || ore(l.saldo) !== ib + BigInt(netto)) {
        if (avvik++ < 3) console.log(`  AVVIK hovedbok linje ${fra + i}: ${JSON.stringify(l)} mot SQL ${alle[fra + i]}`);
      }
    });
    if (side.antallLinjer !== alle.length) avvik++;
  }
  console.log(`  hovedboklinjer mot SQL: ${sett} linjer av ${alle.length}, ${avvik ? `${avvik} AVVIK` : "alle like"}`);
}

// --- the rows ---------------------------------------------------------------------------------

console.log(`bøkene i ${lager}`);
const stor = await bok("stor", KONTOER + bilag(2026, 347000) + bilag(2025, 100000) + LINJER + AI_RADER);
const middels = await bok("middels", KONTOER + bilag(2026, 100000) + LINJER);
varm(dbFil(stor));
varm(dbFil(middels));

const NAA = { BRAKVO_NOW: "2026-06-15T10:00:00.000Z" };
// A voucher posted by the program itself: an own write.
async function egenSkriving(app, bank) {
  const salg = (await app.invoke("kontoDb.finn", { nummer: 3000 })).id;
  await app.invoke("bilagDb.opprett", {
    bilag: {
      regnskapsaar: 2026,
      dato: "2026-06-15",
      beskrivelse: "Benk",
      postert: true,
      linjer: [
        { kontoId: bank, debet: "1.00", kredit: "0", beskrivelse: "Benk", mvaKode: 0 },
        { kontoId: salg, debet: "0", kredit: "1.00", beskrivelse: "Benk", mvaKode: 0 },
      ],
    },
  });
}

// The statements, the ledger and the dashboard on the large book.
async function storbok(maaling) {
  skanning = skann(dbFil(stor));
  const antallLinjer = Number(sqlite(dbFil(stor), "SELECT count(*) FROM bilagslinje;"));
  console.log(`  stor bok: ${antallLinjer} bilagslinjer; skanning i sqlite3: ${skanning.toFixed(1)} ms (målestokken)  {${belastning()}, ${cpus().length} kjerner}`);
  const app = await start({ dataDir: stor, env: NAA });
  try {
    const bank = (await app.invoke("kontoDb.alle")).find((k) => k.nummer === 1920).id;
    await tid(app, "saldoberegner.saldoer", { aar: 2026 }); // the file's pages in the cache, as for the scan
    nullstillTopp(app);

    for (const [hvem, skriv] of [
      ["en annen prosess", () => endreUtenfra(stor)],
      ["programmet selv", () => egenSkriving(app, bank)],
    ]) {
      const kald = [];
      for (let i = 0; i < 3; i++) {
        await skriv();
        kald.push((await tid(app, "saldoberegner.saldoer", { aar: 2026 })).ms);
      }
      rad(`saldobalanse rett etter en skriving av ${hvem}`, median(kald), "≤ 1× skanningen (strekk ≤ 0,1×)");
    }
    const igjen = [];
    for (let i = 0; i < 5; i++) igjen.push((await tid(app, "saldoberegner.saldoer", { aar: 2026 })).ms);
    rad("saldobalanse igjen, bøkene uendret", median(igjen), "≤ 1× skanningen");

    const side = (fra) => tid(app, "rapporter.hovedbok", { kontoId: bank, aar: 2026, fra, antall: 200 });
    const forste = [];
    const nesteEtter = [];
    let linjer = 0;
    for (let i = 0; i < 3; i++) {
      endreUtenfra(stor);
      const s = await side(0);
      forste.push(s.ms);
      linjer = s.svar.antallLinjer;
      endreUtenfra(stor);
      nesteEtter.push((await side(200)).ms);
    }
    rad(`hovedbok 1920, første side rett etter en skriving (${linjer} linjer i kontoen)`, median(forste), "≤ 0,5× skanningen");
    rad("hovedbok 1920, neste side rett etter en skriving", median(nesteEtter), "≤ 0,1× skanningen");
    const neste = [];
    for (let fra = 200; fra <= 2000; fra += 200) neste.push((await side(fra)).ms);
    rad("hovedbok 1920, de neste sidene, bøkene uendret", median(neste), "≤ 0,05× skanningen", `median av ${neste.length}`);
    const siste = [];
    for (let i = 0; i < 3; i++) {
      endreUtenfra(stor);
      siste.push((await side(linjer - 200)).ms);
    }
    rad("hovedbok 1920, siste side rett etter en skriving", median(siste), "≤ 0,5× skanningen");
    const midt = [];
    for (let fra = Math.floor(linjer / 2); midt.length < 10; fra += 200) midt.push((await side(fra)).ms);
    rad("hovedbok 1920, sider midt i året", median(midt), "≤ 0,05× skanningen", `median av ${midt.length}`);

    const dash = [];
    for (let i = 0; i < 3; i++) {
      endreUtenfra(stor);
      dash.push((await tid(app, "dashboard.oversikt")).ms);
    }
    rad(`oversikten rett etter en skriving, ${antallLinjer} linjer`, median(dash), "≤ 0,3× skanningen");
    minnerad(`toppminne, saldobalanse + hovedbok + oversikten, ${antallLinjer} linjer`, minne(app).topp, "< 100 MB ved 3 M linjer");

    await sjekkSaldoer(app, stor);
    await sjekkHovedbok(app, stor, bank);
  } finally {
    await app.stop();
    // The book stays as it was built for the next run.
    sqlite(
      dbFil(stor),
      "DELETE FROM bilagslinje WHERE bilag_id IN (SELECT id FROM bilag WHERE beskrivelse = 'Benk');" +
        "DELETE FROM bilag WHERE beskrivelse = 'Benk';",
    );
  }
  if (maaling === "ledig") await enGangRader(antallLinjer);
}

// Rows measured once, on the machine as it is: the assistant's panel and the workbook.
async function enGangRader(antallLinjer) {
  const app = await start({ dataDir: stor, env: NAA });
  try {
    nullstillTopp(app);
    const poll = [];
    for (let i = 0; i < 20; i++) poll.push((await tid(app, "aiAktivitet.panel")).ms);
    rad("AI-panelet, 100 000 rader i ai_aktivitet, per avlesning", median(poll), "< 10 ms", `median av ${poll.length}`);
    minnerad("toppminne etter AI-panelets avlesninger", minne(app).topp, "< 100 MB");
    const dash = [];
    for (let i = 0; i < 3; i++) dash.push((await tid(app, "dashboard.oversikt")).ms);
    rad(`oversikten, ${antallLinjer} linjer, bøkene uendret`, median(dash), "—");
  } finally {
    await app.stop();
  }
  const svarfil = join(lager, "dialogsvar.json");
  const medDialog = await start({ dataDir: stor, env: { ...NAA, BRAKVO_DIALOGSVAR: svarfil } });
  try {
    const xlsx = join(lager, "regnskap-2025.xlsx");
    writeFileSync(svarfil, JSON.stringify({ lagre: xlsx }));
    await medDialog.invoke("plugin:dialog|save", {
      defaultPath: "regnskap-2025.xlsx",
      filters: [{ name: "Excel", extensions: ["xlsx"] }],
    });
    const foerXlsx = minne(medDialog).naa;
    nullstillTopp(medDialog);
    const x = await tid(medDialog, "rapporter.eksporterExcel", { aar: 2025, sti: xlsx });
    rad("Excel-arbeidsbok, 100 000 bilag (2025)", x.ms, "< 3 000 ms");
    minnerad(`  minne over hvile under arbeidsboken (hvile ${foerXlsx.toFixed(0)} MB)`, minne(medDialog).topp - foerXlsx, "flatt");
  } finally {
    await medDialog.stop();
  }
}

// The dashboard on a book of 100 000 vouchers, and its full backup and restore beside
// `sqlite3 .backup` + `zip` of the same file (on a copy: a restore replaces the books).
async function middelsbok() {
  const mappe = join(lager, "middels-kopi");
  rmSync(mappe, { recursive: true, force: true });
  cpSync(middels, mappe, { recursive: true });
  const fil = dbFil(mappe);
  const n = Number(sqlite(fil, "SELECT count(*) FROM bilagslinje;"));
  // Its ratio is to this book's own scan.
  const storSkanning = skanning;
  skanning = skann(fil);
  console.log(`  middels bok: ${n} bilagslinjer; skanning i sqlite3: ${skanning.toFixed(1)} ms`);
  const app0 = await start({ dataDir: mappe, env: NAA });
  try {
    await tid(app0, "dashboard.oversikt");
    const etterEndring = [];
    for (let i = 0; i < 3; i++) {
      endreUtenfra(mappe);
      etterEndring.push((await tid(app0, "dashboard.oversikt")).ms);
    }
    rad(`oversikten rett etter en skriving, ${n} linjer`, median(etterEndring), "≤ 0,3× skanningen");
  } finally {
    await app0.stop();
    skanning = storSkanning;
  }

  // The floor: the file copied by SQLite's backup, then packed.
  const gulvMappe = join(lager, "backup-gulv");
  rmSync(gulvMappe, { recursive: true, force: true });
  mkdirSync(gulvMappe);
  const t0 = performance.now();
  sqlite(fil, `.backup '${join(gulvMappe, "kopi.db")}'`);
  execFileSync(...medKjerner("zip", ["-q", "-j", join(gulvMappe, "kopi.zip"), join(gulvMappe, "kopi.db")]));
  const gulv = performance.now() - t0;
  const mb = (statSync(fil).size / 1e6).toFixed(0);
  console.log(`  gulv: sqlite3 .backup + zip av bøkene (${mb} MB): ${gulv.toFixed(0)} ms  {${belastning()}}`);

  const svarfil = join(mappe, "dialogsvar.json");
  const zip = join(gulvMappe, "backup.zip");
  const app = await start({ dataDir: mappe, env: { ...NAA, BRAKVO_DIALOGSVAR: svarfil } });
  try {
    writeFileSync(svarfil, JSON.stringify({ lagre: zip, aapne: zip }));
    await app.invoke("plugin:dialog|save", { defaultPath: "backup.zip", filters: [{ name: "ZIP", extensions: ["zip"] }] });
    nullstillTopp(app);
    const b = await tid(app, "backupZip.lagFullBackup", { sti: zip });
    console.log(
      `  full backup, 100 000 bilag: ${b.ms.toFixed(0)} ms, ${(b.ms / gulv).toFixed(2)}× gulvet, toppminne ${minne(app).topp.toFixed(0)} MB  [mål: ≤ 3× gulvet, minne flatt]  {${belastning()}}`,
    );
    await app.invoke("plugin:dialog|open", { filters: [{ name: "ZIP", extensions: ["zip"] }] });
    nullstillTopp(app);
    const g = await tid(app, "backupZip.gjenopprettFraBackup", { sti: zip, bekreftelse: "OVERSKRIV" });
    console.log(
      `  gjenoppretting av den: ${g.ms.toFixed(0)} ms, ${(g.ms / gulv).toFixed(2)}× gulvet, toppminne ${minne(app).topp.toFixed(0)} MB  [mål: ≤ 3× gulvet, minne flatt]  {${belastning()}}`,
    );
  } finally {
    await app.stop();
    rmSync(mappe, { recursive: true, force: true });
    rmSync(gulvMappe, { recursive: true, force: true });
  }
}

// A general-ledger CSV of 100 000 vouchers imported into an empty book, beside `sqlite3 .import`
// of the same file into a table, and the program's memory after it.
async function hovedbokimport() {
  const mappe = nyDatamappe();
  const svarfil = join(mappe, "dialogsvar.json");
  const csv = join(mappe, "hovedbok.csv");
  const linjer = ["Konto;Bilag;Dato;Beskrivelse;Beløp (NOK)"];
  for (let i = 1; i <= 100000; i++) {
    const dato = `${String(1 + (i % 28)).padStart(2, "0")}.${String(1 + (i % 12)).padStart(2, "0")}.2026`;
    const beloep = 100 + (i % 9000);
    linjer.push(`1920;${i};${dato};Salg ${i};${beloep}`, `3000;${i};${dato};Salg ${i};-${beloep}`);
  }
  writeFileSync(csv, `${linjer.join("\n")}\n`);
  const gulvDb = join(mappe, "import.db");
  const t0 = performance.now();
  execFileSync(...medKjerner("sqlite3", [gulvDb, "PRAGMA journal_mode=WAL", ".mode csv", ".separator ;", `.import ${csv} hovedbok`]), {
    stdio: "ignore",
  });
  const gulv = performance.now() - t0;
  writeFileSync(svarfil, JSON.stringify({ aapne: csv }));
  const app = await start({ dataDir: mappe, env: { BRAKVO_DIALOGSVAR: svarfil } });
  try {
    await app.invoke("plugin:dialog|open", { filters: [{ name: "CSV", extensions: ["csv"] }] });
    const hvile = minne(app).naa;
    const imp = await tid(app, "dataImport.importerHovedbokCsv", { sti: csv });
    const etter = minne(app);
    console.log(
      `  hovedbok-CSV, 100 000 bilag: ${imp.ms.toFixed(0)} ms, ${(imp.ms / gulv).toFixed(2)}× sqlite3 .import (${gulv.toFixed(0)} ms); ${imp.svar.antallBilagOpprettet} bilag; minne i hvile ${hvile.toFixed(0)} MB, topp ${etter.topp.toFixed(0)} MB, etterpå ${etter.naa.toFixed(0)} MB  [mål: ≤ 3× .import, etterpå nær hvile]  {${belastning()}}`,
    );
  } finally {
    await app.stop();
    rmSync(mappe, { recursive: true, force: true });
  }
}

// The rate cache: 1 229 rates kept, each new look-up fetched from a stand-in for Norges Bank; a
// look-up that prunes the cache to 1 000 is among the slowest.
async function kurscache() {
  const standIn = createServer((req, res) => {
    res.writeHead(200, { "Content-Type": "text/csv" });
    res.end(`TIME_PERIOD;OBS_VALUE\n${new URL(req.url, "http://x").searchParams.get("endPeriod")};10.5\n`);
  });
  await new Promise((ok) => standIn.listen(0, "127.0.0.1", ok));
  const mappe = nyDatamappe();
  const lagring = {};
  for (let i = 0; i < 1229; i++) {
    const dato = new Date(Date.UTC(2020, 0, 1 + i)).toISOString().slice(0, 10);
    lagring[`nb-kurs:USD:${dato}`] = JSON.stringify({
      valuta: "USD",
      forespurtDato: dato,
      kursDato: dato,
      kurs: "10.5",
      skrevet: 1700000000000 + i,
    });
  }
  mkdirSync(join(mappe, "no.tarnelo.brakvo"), { recursive: true });
  writeFileSync(join(mappe, "no.tarnelo.brakvo", "lokal-lagring.json"), JSON.stringify(lagring, null, 2));
  const app = await start({
    dataDir: mappe,
    env: { BRAKVO_NORGES_BANK_URL: `http://127.0.0.1:${standIn.address().port}` },
  });
  const oppslag = [];
  for (let i = 0; i < 60; i++) {
    const dato = new Date(Date.UTC(2024, 0, 1 + i)).toISOString().slice(0, 10);
    oppslag.push((await tid(app, "valutakurs.hent", { valuta: "EUR", dato })).ms);
  }
  const igjen = Object.keys(JSON.parse(readFileSync(join(mappe, "no.tarnelo.brakvo", "lokal-lagring.json"), "utf8"))).length;
  rad(
    "valutakursoppslag med 1 229 kurser lagret, det tregeste av 60",
    Math.max(...oppslag),
    "én skriving",
    `median ${median(oppslag).toFixed(1)} ms, ${igjen} nøkler etterpå`,
  );
  await app.stop();
  standIn.close();
  rmSync(mappe, { recursive: true, force: true });
}

// A receipt photo read by the program beside the plain `tesseract`, as bench/kvittering_bench
// measures it (which keeps every core busy itself for its second figure).
function kvittering() {
  const benk = join(her, "..", "build", "bench", "kvittering_bench");
  if (!existsSync(benk)) return console.log(`  kvitteringsfoto: ${benk} er ikke bygget`);
  const ut = execFileSync(...medKjerner(benk, ["--bare-programmet"]), { encoding: "utf8", maxBuffer: 1 << 20 });
  console.log(ut.split("\n").filter(Boolean).map((l) => `  ${l}`).join("\n"));
}

// Start-up to the interactive sidebar, as bench/oppstart_tid.mjs measures it.
function oppstart() {
  return execFileSync(...medKjerner(process.execPath, [join(her, "oppstart_tid.mjs"), "5"]), { encoding: "utf8" })
    .split("\n")
    .filter((l) => /start|prosessen/.test(l))
    .map((l) => `    ${l.trim()}`)
    .join("\n");
}

const maalinger = {
  ledig: { tekst: "maskinen som den er", travel: false, kjerner: null },
  travelt: { tekst: "én CPU-bundet prosess per kjerne ved siden av", travel: true, kjerner: null },
  tokjerner: { tekst: "programmet og gulvet på to kjerner (taskset)", travel: false, kjerner: "0,1" },
};
const valgte = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(maalinger);
for (const navn of valgte) {
  const m = maalinger[navn];
  if (!m) throw new Error(`ukjent måling ${navn} (kjente: ${Object.keys(maalinger).join(", ")})`);
  kjerner = m.kjerner;
  console.log(`\n== ${navn}: ${m.tekst}  {${belastning()}}`);
  const alt = async () => {
    await storbok(navn);
    await middelsbok();
    await hovedbokimport();
    if (navn === "ledig") await kurscache();
    console.log(`  oppstart til sidemenyen  [mål: < 300 ms i hvile, < 600 ms travelt]  {${belastning()}}`);
    console.log(oppstart());
  };
  if (m.travel) await medTravleKjerner(alt);
  else await alt();
  // Idle and on two cores it starts its own busy processes for its second figure.
  if (!m.travel) kvittering();
}
