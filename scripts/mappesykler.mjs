#!/usr/bin/env node
// Lists the include edges between the folders of core/ (a file in one folder including a header of
// another) and fails on every cycle among them. The layers' include roots stop a lower layer from
// reaching a higher one, but not two folders of one layer (data and data/poster) from reaching each
// other; such a pair can only be built, read and moved together.
//
//   node scripts/mappesykler.mjs [core root]     # --kanter also prints every edge
import { readFileSync, readdirSync, statSync, existsSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';

const argumenter = process.argv.slice(2);
const visKanter = argumenter.includes('--kanter');
const rot = argumenter.find((a) => a !== '--kanter') ?? join(dirname(new URL(import.meta.url).pathname), '..', 'core');

function* kildefiler(mappe) {
  for (const navn of readdirSync(mappe).sort()) {
    const sti = join(mappe, navn);
    if (statSync(sti).isDirectory()) yield* kildefiler(sti);
    else if (/\.(h|cpp)$/.test(navn)) yield sti;
  }
}

// folder → folder → the first "file includes header" that made the edge
const kanter = new Map();
for (const fil of kildefiler(rot)) {
  const fra = dirname(relative(rot, fil));
  for (const [, header] of readFileSync(fil, 'utf8').matchAll(/^\s*#\s*include\s+"([^"]+)"/gm)) {
    if (!existsSync(join(rot, header))) continue;
    const til = dirname(header);
    if (til === fra) continue;
    if (!kanter.has(fra)) kanter.set(fra, new Map());
    if (!kanter.get(fra).has(til)) kanter.get(fra).set(til, `${relative(rot, fil)} → ${header}`);
  }
}

if (visKanter) {
  for (const [fra, tilMap] of [...kanter].sort())
    for (const til of [...tilMap.keys()].sort()) console.log(`${fra} → ${til}`);
}

// Tarjan's strongly connected components: a component of more than one folder is a cycle.
const indeks = new Map();
const lav = new Map();
const stabel = [];
const paaStabel = new Set();
const sykler = [];
let teller = 0;
function besok(v) {
  indeks.set(v, teller);
  lav.set(v, teller++);
  stabel.push(v);
  paaStabel.add(v);
  for (const w of kanter.get(v)?.keys() ?? []) {
    if (!indeks.has(w)) {
      besok(w);
      lav.set(v, Math.min(lav.get(v), lav.get(w)));
    } else if (paaStabel.has(w)) lav.set(v, Math.min(lav.get(v), indeks.get(w)));
  }
  if (lav.get(v) !== indeks.get(v)) return;
  const komponent = [];
  let w;
  do {
    w = stabel.pop();
    paaStabel.delete(w);
    komponent.push(w);
  } while (w !== v);
  if (komponent.length > 1) sykler.push(komponent.sort());
}
for (const v of [...kanter.keys()].sort()) if (!indeks.has(v)) besok(v);

for (const komponent of sykler) {
  console.error(`mappesykler: ${komponent.join(' ↔ ')} inkluderer hverandre:`);
  for (const fra of komponent) {
    for (const [til, eksempel] of kanter.get(fra) ?? []) if (komponent.includes(til)) console.error(`  ${eksempel}`);
  }
}
process.exit(sykler.length ? 1 : 0);
