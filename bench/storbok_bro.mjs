// The program's speed and memory on a large book, measured as the owner meets them: every figure
// is a command called over the bridge of `brakvo --serve`, beside one plain scan of the line table
// in sqlite3 (`SELECT count(*), sum(length(debet)) FROM bilagslinje`) measured in the same run,
// and printed with its ratio to that scan. Run by hand, never by the tests:
//
//   node bench/storbok_bro.mjs          (BRAKVO_BIN names the binary; default build/host/brakvo)
//
// The books are built once and kept in BRAKVO_STORBOK (default <tmp>/brakvo-storbok): one year
// (2026) of 347 000 posted vouchers with three lines each (1 041 000 lines; the bank on four in
// seven), drafts and trashed vouchers that must be skipped, a year (2025) of 100 000 vouchers for
// the workbook, and 100 000 rows of the assistant's trail; and a book of 100 000 vouchers
// (300 000 lines) for the dashboard. Delete the folder to build them again.
import { execFileSync, spawn } from "node:child_process";
import { closeSync, existsSync, mkdirSync, openSync, readFileSync, readSync, writeFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { cpus, loadavg, tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { nyDatamappe, startBrakvo } from "../ui/tests/e2e/support/brakvo.mjs";

const her = dirname(fileURLToPath(import.meta.url));
const lager = process.env.BRAKVO_STORBOK || join(tmpdir(), "brakvo-storbok");
const dbFil = (mappe) => join(mappe, "no.tarnelo.brakvo", "brakvo.db");
const sqlite = (fil, sql) => execFileSync("sqlite3", [fil], { input: sql, encoding: "utf8", maxBuffer: 1 << 26 });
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

// --- the rows ---------------------------------------------------------------------------------

console.log(`bøkene i ${lager}`);
const stor = await bok("stor", KONTOER + bilag(2026, 347000) + bilag(2025, 100000) + LINJER + AI_RADER);
const middels = await bok("middels", KONTOER + bilag(2026, 100000) + LINJER);

varm(dbFil(stor));
varm(dbFil(middels));
skanning = skann(dbFil(stor));
const antallLinjer = Number(sqlite(dbFil(stor), "SELECT count(*) FROM bilagslinje;"));
console.log(`\nstor bok: ${antallLinjer} bilagslinjer`);
console.log(`  skanning i sqlite3: ${skanning.toFixed(1)} ms (målestokken)  {${belastning()}, ${cpus().length} kjerner}`);

{
  const app = await startBrakvo({ dataDir: stor, env: { BRAKVO_NOW: "2026-06-15T10:00:00.000Z" } });
  const bank = (await app.invoke("kontoDb.alle")).find((k) => k.nummer === 1920).id;
  await tid(app, "saldoberegner.saldoer", { aar: 2026 }); // the file's pages in the cache, as for the scan
  nullstillTopp(app);

  const kald = [];
  for (let i = 0; i < 3; i++) {
    endreUtenfra(stor);
    kald.push((await tid(app, "saldoberegner.saldoer", { aar: 2026 })).ms);
  }
  rad("saldobalanse (saldoberegner.saldoer), etter en endring", median(kald), "≤ 1× skanningen");
  const igjen = [];
  for (let i = 0; i < 5; i++) igjen.push((await tid(app, "saldoberegner.saldoer", { aar: 2026 })).ms);
  rad("saldobalanse igjen, bøkene uendret", median(igjen), "≤ 1× skanningen");

  const side = (fra) => tid(app, "rapporter.hovedbok", { kontoId: bank, aar: 2026, fra, antall: 200 });
  const forste = [];
  let linjer = 0;
  for (let i = 0; i < 3; i++) {
    endreUtenfra(stor);
    const s = await side(0);
    forste.push(s.ms);
    linjer = s.svar.antallLinjer;
  }
  rad(`hovedbok 1920, første side (${linjer} linjer i kontoen)`, median(forste), "≤ 0,5× skanningen");
  const neste = [];
  for (let fra = 200; fra <= 2000; fra += 200) neste.push((await side(fra)).ms);
  rad("hovedbok 1920, de neste sidene", median(neste), "≤ 0,05× skanningen", `median av ${neste.length}`);
  const siste = [];
  for (let i = 0; i < 3; i++) {
    endreUtenfra(stor);
    siste.push((await side(linjer - 200)).ms);
  }
  rad("hovedbok 1920, siste side", median(siste), "≤ 0,5× skanningen");
  const midt = [];
  for (let fra = Math.floor(linjer / 2); midt.length < 10; fra += 200) midt.push((await side(fra)).ms);
  rad("hovedbok 1920, sider midt i året", median(midt), "≤ 0,05× skanningen", `median av ${midt.length}`);
  minnerad("toppminne under saldobalanse og hovedboksider", minne(app).topp, "< 100 MB");

  nullstillTopp(app);
  const poll = [];
  for (let i = 0; i < 20; i++) poll.push((await tid(app, "aiAktivitet.panel")).ms);
  rad("AI-panelet, 100 000 rader i ai_aktivitet, per avlesning", median(poll), "< 10 ms", `median av ${poll.length}`);
  minnerad("toppminne etter AI-panelets avlesninger", minne(app).topp, "< 100 MB");

  const dash = [];
  for (let i = 0; i < 3; i++) dash.push((await tid(app, "dashboard.oversikt")).ms);
  rad(`oversikten, ${antallLinjer} linjer`, median(dash), "—");

  const svarfil = join(lager, "dialogsvar.json");
  await app.stop();
  const medDialog = await startBrakvo({
    dataDir: stor,
    env: { BRAKVO_NOW: "2026-06-15T10:00:00.000Z", BRAKVO_DIALOGSVAR: svarfil },
  });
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
  minnerad(
    `  minne over hvile under arbeidsboken (hvile ${foerXlsx.toFixed(0)} MB)`,
    minne(medDialog).topp - foerXlsx,
    "flatt",
  );
  await medDialog.stop();
}

{
  const app = await startBrakvo({ dataDir: middels, env: { BRAKVO_NOW: "2026-06-15T10:00:00.000Z" } });
  const n = Number(sqlite(dbFil(middels), "SELECT count(*) FROM bilagslinje;"));
  await tid(app, "dashboard.oversikt");
  const dash = [];
  for (let i = 0; i < 5; i++) dash.push((await tid(app, "dashboard.oversikt")).ms);
  rad(`oversikten (dashboard.oversikt), ${n} linjer`, median(dash), "< 200 ms");
  const etterEndring = [];
  for (let i = 0; i < 3; i++) {
    endreUtenfra(middels);
    etterEndring.push((await tid(app, "dashboard.oversikt")).ms);
  }
  rad(`oversikten, ${n} linjer, etter en endring`, median(etterEndring), "< 200 ms");
  await app.stop();
}

// The rate cache: 1 229 rates kept, each new look-up fetched from a stand-in for Norges Bank; a
// look-up that prunes the cache to 1 000 is among the slowest.
{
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
  const app = await startBrakvo({
    dataDir: mappe,
    env: { BRAKVO_NORGES_BANK_URL: `http://127.0.0.1:${standIn.address().port}` },
  });
  const oppslag = [];
  for (let i = 0; i < 60; i++) {
    const dato = new Date(Date.UTC(2024, 0, 1 + i)).toISOString().slice(0, 10);
    oppslag.push((await tid(app, "valutakurs.hent", { valuta: "EUR", dato })).ms);
  }
  const igjen = Object.keys(
    JSON.parse(readFileSync(join(mappe, "no.tarnelo.brakvo", "lokal-lagring.json"), "utf8")),
  ).length;
  rad(
    "valutakursoppslag med 1 229 kurser lagret, det tregeste av 60",
    Math.max(...oppslag),
    "én skriving",
    `median ${median(oppslag).toFixed(1)} ms, ${igjen} nøkler etterpå`,
  );
  await app.stop();
  standIn.close();
}

// Memory after large work: a general-ledger CSV of 30 000 vouchers imported into an empty book.
{
  const mappe = nyDatamappe();
  const svarfil = join(mappe, "dialogsvar.json");
  const csv = join(mappe, "hovedbok.csv");
  const linjer = ["Konto;Bilag;Dato;Beskrivelse;Beløp (NOK)"];
  for (let i = 1; i <= 30000; i++) {
    const dato = `${String(1 + (i % 28)).padStart(2, "0")}.${String(1 + (i % 12)).padStart(2, "0")}.2026`;
    const beloep = 100 + (i % 9000);
    linjer.push(`1920;${i};${dato};Salg ${i};${beloep}`, `3000;${i};${dato};Salg ${i};-${beloep}`);
  }
  writeFileSync(csv, `${linjer.join("\n")}\n`);
  writeFileSync(svarfil, JSON.stringify({ aapne: csv }));
  const app = await startBrakvo({ dataDir: mappe, env: { BRAKVO_DIALOGSVAR: svarfil } });
  await app.invoke("plugin:dialog|open", { filters: [{ name: "CSV", extensions: ["csv"] }] });
  const hvile = minne(app).naa;
  const imp = await tid(app, "dataImport.importerHovedbokCsv", { sti: csv });
  const etter = minne(app);
  console.log(
    `  hovedbok-CSV, 30 000 bilag: ${(imp.ms / 1000).toFixed(1)} s; minne i hvile ${hvile.toFixed(0)} MB, topp ${etter.topp.toFixed(0)} MB, etterpå ${etter.naa.toFixed(0)} MB  [mål: etterpå nær hvile]  {${belastning()}}`,
  );
  await app.stop();
  rmSync(mappe, { recursive: true, force: true });
}

// Start-up to the interactive sidebar, as bench/oppstart_tid.mjs measures it, with the machine as
// it is and with every core kept busy by another process.
function oppstart(opptatt) {
  const brennere = opptatt ? cpus().map(() => spawn(process.execPath, ["-e", "for(;;){}"], { stdio: "ignore" })) : [];
  try {
    return execFileSync(process.execPath, [join(her, "oppstart_tid.mjs"), "5"], { encoding: "utf8" })
      .split("\n")
      .filter((l) => /start|prosessen/.test(l))
      .map((l) => `    ${l.trim()}`)
      .join("\n");
  } finally {
    for (const b of brennere) b.kill("SIGKILL");
  }
}
console.log(`  oppstart til sidemenyen, maskinen som den er nå  [mål: < 300 ms i hvile]  {${belastning()}}`);
console.log(oppstart(false));
console.log(`  oppstart til sidemenyen, alle kjerner opptatt  [mål: < 600 ms]  {${belastning()} før}`);
console.log(oppstart(true));
