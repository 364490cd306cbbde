#!/usr/bin/env node
// Writes the manifest of every command the bridge answers — name, source file, each argument
// it reads with the reader's kind and whether it is required, and the reply shape it declares —
// read straight from the command sources, so the registrations stay the one place a command is
// described — and the error codes the core and the host can return (`feilkoder`).
//
//   node scripts/kommandomanifest.mjs <source root> <output.json>
//
// What it understands is the shape the command files are written in:
//   r.leggTil("p.op", "{id: heltall}", [](Okt& o, const Argumenter& a) { ... a.heltall("id") ... });
//   r.leggTil("p.op", "[Konto]", funksjon);        // a function taking (Okt&, const Argumenter&)
//   hjelper(r, "p.op", "ingen", ...)               // a local function that calls leggTil(navn, form, ...)
//   constexpr EgenKommando kEgneKommandoer[] = {{"navn", true, false, funksjon, "form"}, …};   // the host's own
//   Argumenter a(args, "navn");                    // the host's services, reading a JSON object
// The reply shape's grammar is in svarform.mjs; `r.leggTilSvarform("Navn", "{…}")` names one for use
// in others. Reads made by local functions that are handed the
// arguments are followed. A key only read behind har/contains (or only looked up with find) counts
// as optional. A record read with post<T> lists T's JSON keys with their kinds, and so does a
// record in a reply shape. A reader whose key is no literal, or the whole arguments handed on as JSON, marks the
// command open (its keys cannot all be listed).
import { readFileSync, readdirSync, writeFileSync, mkdirSync, statSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { lesSvarform } from './svarform.mjs';

const LESERE = {
  tekst: ['tekst', true],
  valgfriTekst: ['tekst', false],
  heltall: ['heltall', true],
  valgfrittHeltall: ['heltall', false],
  desimal: ['desimal', true],
  valgfriDesimal: ['desimal', false],
  flagg: ['flagg', true],
  valgfrittFlagg: ['flagg', false],
  dato: ['dato', true],
  valgfriDato: ['dato', false],
  post: ['post', true],
  objekt: ['post', true],
  liste: ['liste', true],
  tekster: ['liste', true],
  valgfrieTekster: ['liste', false],
  idListe: ['liste', true],
};
const NOKKELSJEKK = ['contains', 'count'];

// Comments become blanks (string literals kept), so offsets and line numbers stay.
function utenKommentarer(kilde) {
  let ut = '';
  for (let i = 0; i < kilde.length;) {
    const c = kilde[i];
    if (c === '"' || c === "'") {
      let j = i + 1;
      while (j < kilde.length && kilde[j] !== c) j += kilde[j] === '\\' ? 2 : 1;
      ut += kilde.slice(i, j + 1);
      i = j + 1;
    } else if (c === '/' && kilde[i + 1] === '/') {
      const j = kilde.indexOf('\n', i);
      const slutt = j < 0 ? kilde.length : j;
      ut += ' '.repeat(slutt - i);
      i = slutt;
    } else if (c === '/' && kilde[i + 1] === '*') {
      const j = kilde.indexOf('*/', i + 2) + 2;
      ut += kilde.slice(i, j).replace(/[^\n]/g, ' ');
      i = j;
    } else {
      ut += c;
      i++;
    }
  }
  return ut;
}

const PAR = { '(': ')', '[': ']', '{': '}' };

// Index just past the bracket that closes the one at `start`.
function tilSlutt(t, start) {
  const stakk = [];
  for (let i = start; i < t.length; i++) {
    const c = t[i];
    if (c === '"' || c === "'") {
      i++;
      while (i < t.length && t[i] !== c) i += t[i] === '\\' ? 2 : 1;
    } else if (PAR[c]) stakk.push(PAR[c]);
    else if (c === ')' || c === ']' || c === '}') {
      stakk.pop();
      if (stakk.length === 0) return i + 1;
    }
  }
  throw new Error(`ulukket parentes ved ${start}`);
}

// The top-level arguments of a call whose '(' is at `start`.
function kallArgumenter(t, start) {
  const slutt = tilSlutt(t, start) - 1;
  const deler = [];
  let fra = start + 1;
  for (let i = fra; i < slutt; i++) {
    const c = t[i];
    if (c === '"' || c === "'") {
      i++;
      while (i < slutt && t[i] !== c) i += t[i] === '\\' ? 2 : 1;
    } else if (PAR[c]) i = tilSlutt(t, i) - 1;
    else if (c === ',') {
      deler.push({ tekst: t.slice(fra, i).trim(), start: fra });
      fra = i + 1;
    }
  }
  if (t.slice(fra, slutt).trim()) deler.push({ tekst: t.slice(fra, slutt).trim(), start: fra });
  return deler;
}

const LITERAL = /^"((?:[^"\\]|\\.)*)"$/;

function parametre(liste) {
  return liste
    .split(',')
    .map((p) => p.trim())
    .map((p) => {
      const navn = (p.match(/(\w+)\s*(?:=.*)?$/) || [])[1];
      const art = /Argumenter\s*&/.test(p) ? 'argumenter' : /Json\s*&/.test(p) ? 'json' : 'annet';
      return { art, navn: /[&*]\s*$/.test(p) ? null : navn };
    });
}

const IKKE_FUNKSJON = new Set(['if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof']);

// Functions defined in a file: name, parameters and body.
function funksjoner(t, fil) {
  const ut = [];
  const re = /\b(\w+)\s*\(((?:[^(){};]|\([^(){};]*\))*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{/g;
  for (let m; (m = re.exec(t));) {
    if (IKKE_FUNKSJON.has(m[1])) continue;
    if (/\.\s*$/.test(t.slice(Math.max(0, m.index - 2), m.index))) continue;
    const kroppStart = m.index + m[0].length - 1;
    ut.push({
      navn: m[1],
      param: parametre(m[2]),
      kropp: t.slice(kroppStart, tilSlutt(t, kroppStart)),
      fil,
    });
  }
  return ut;
}

class Lesninger {
  constructor() {
    this.argumenter = new Map();
    this.sjekket = new Set();
    this.aapen = [];
  }
  les(navn, art, paakrevd, type) {
    const f = this.argumenter.get(navn);
    if (!f)
      this.argumenter.set(navn, {
        navn,
        art,
        paakrevd,
        ...(type ? { type } : {}),
      });
    else {
      f.paakrevd ||= paakrevd;
      // A value the command also reads as it stands (json) may be of more than one kind.
      if (f.art === 'har' || art === 'json') f.art = art;
    }
  }
  // A key of the arguments' JSON itself, through `metode` (undefined for ["k"]); `etter` follows.
  raa(k, metode, etter) {
    if (NOKKELSJEKK.includes(metode) || (!metode && /^\s*\.\s*is_null\s*\(/.test(etter))) {
      this.sjekket.add(k);
      this.les(k, 'har', false);
    } else {
      // find() alone reads an optional key; value(k, d) hands its default on to be judged, so
      // it counts as required unless the command checks the key with har/contains first.
      this.les(k, 'json', metode !== 'find');
    }
  }
  liste() {
    return [...this.argumenter.values()]
      .map((a) => ({
        ...a,
        art: a.art === 'har' ? 'json' : a.art,
        paakrevd: a.paakrevd && !this.sjekket.has(a.navn),
      }))
      .sort((x, y) => x.navn.localeCompare(y.navn));
  }
}

function escapeRe(s) {
  return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// Collects the reads a body makes through its Argumenter names `arg` and JSON names `json`.
// `bundet` gives literal values of the enclosing function's text parameters.
function samleLesninger(kropp, arg, json, ctx, l, bundet = {}, dybde = 0) {
  arg = new Set(arg);
  json = new Set(json);
  // Argumenter made from a JSON object of the arguments, as the host's services do.
  for (const m of kropp.matchAll(/\bArgumenter\s+(\w+)\s*[({]\s*(\w+)\s*,/g)) if (json.has(m[2])) arg.add(m[1]);
  for (const m of kropp.matchAll(/\bconst\s+(?:Json|nlohmann::json)\s*&\s*(\w+)\s*=\s*(\w+)\.raa\(\)/g))
    if (arg.has(m[2])) json.add(m[1]);
  const nokkel = (uttrykk) => {
    const lit = uttrykk.match(LITERAL);
    if (lit) return lit[1];
    return bundet[uttrykk] ?? null;
  };
  for (const v of arg) {
    const V = escapeRe(v);
    for (const m of kropp.matchAll(new RegExp(`\\b${V}\\s*\\.\\s*(\\w+)\\s*(<([^<>]*)>)?\\s*\\(`, 'g'))) {
      const leser = m[1];
      const parStart = m.index + m[0].length - 1;
      const forste = kallArgumenter(kropp, parStart)[0]?.tekst ?? '';
      if (LESERE[leser]) {
        const k = nokkel(forste);
        if (k === null) l.aapen.push(`${v}.${leser}(${forste})`);
        else {
          const type = leser === 'post' ? m[3]?.trim() : undefined;
          l.les(k, LESERE[leser][0], LESERE[leser][1], type);
        }
      } else if (leser === 'har') {
        const k = nokkel(forste);
        if (k !== null) {
          l.sjekket.add(k);
          l.les(k, 'har', false);
        }
      } else if (leser === 'raa') {
        const etter = kropp.slice(tilSlutt(kropp, parStart));
        const bruk = etter.match(
          /^\s*(?:\.\s*(\w+)\s*\(\s*("(?:[^"\\]|\\.)*")|\[\s*("(?:[^"\\]|\\.)*")\s*\]|\.\s*(end)\s*\()/,
        );
        if (!bruk) {
          if (!/^\s*;/.test(etter)) l.aapen.push(`${v}.raa()`);
        } else if (bruk[4]) {
          /* comparing with end() reads nothing */
        } else {
          const slutt = tilSlutt(kropp, parStart) + bruk[0].length;
          l.raa(JSON.parse(bruk[2] ?? bruk[3]), bruk[1], kropp.slice(slutt));
        }
      }
    }
  }
  for (const j of json) {
    const J = escapeRe(j);
    // A reader called on an Argumenter made on the spot: Argumenter(args, "navn").flagg("k").
    for (const m of kropp.matchAll(
      new RegExp(
        `\\bArgumenter\\s*\\(\\s*${J}\\s*,[^;()]*\\)\\s*\\.\\s*(\\w+)\\s*(?:<[^<>]*>)?\\s*\\(\\s*"([^"]+)"`,
        'g',
      ),
    ))
      if (LESERE[m[1]]) l.les(m[2], LESERE[m[1]][0], LESERE[m[1]][1]);
    for (const m of kropp.matchAll(
      new RegExp(
        `\\b${J}\\s*(?:\\.\\s*(\\w+)\\s*\\(\\s*("(?:[^"\\\\]|\\\\.)*")|\\[\\s*("(?:[^"\\\\]|\\\\.)*")\\s*\\])`,
        'g',
      ),
    )) {
      l.raa(JSON.parse(m[2] ?? m[3]), m[1], kropp.slice(m.index + m[0].length));
    }
  }
  if (dybde > 6) return;
  // Local functions handed the arguments read them too.
  for (const f of ctx.hjelpere) {
    const i = f.param.findIndex((p) => p.art === 'argumenter' || p.art === 'json');
    if (i < 0) continue;
    for (const m of kropp.matchAll(new RegExp(`(?<![\\w.>])${escapeRe(f.navn)}\\s*\\(`, 'g'))) {
      const args = kallArgumenter(kropp, m.index + m[0].length - 1);
      const gitt = args[i]?.tekst;
      const p = f.param[i];
      if (!gitt || !(p.art === 'argumenter' ? arg.has(gitt) : json.has(gitt))) continue;
      const nyBundet = {};
      f.param.forEach((q, n) => {
        const verdi = args[n] && nokkel(args[n].tekst);
        if (q.navn && verdi !== null && verdi !== undefined) nyBundet[q.navn] = verdi;
      });
      samleLesninger(
        f.kropp,
        p.art === 'argumenter' ? [p.navn] : [],
        p.art === 'json' ? [p.navn] : [],
        ctx,
        l,
        nyBundet,
        dybde + 1,
      );
    }
  }
}

// Reads of a command body: a lambda's text, or the name of a function.
function lesKropp(uttrykk, ctx, l) {
  uttrykk = uttrykk.trim();
  if (uttrykk.startsWith('[')) {
    const fangst = tilSlutt(uttrykk, 0);
    const parStart = uttrykk.indexOf('(', fangst);
    const param = parametre(uttrykk.slice(parStart + 1, tilSlutt(uttrykk, parStart) - 1));
    const kropp = uttrykk.slice(uttrykk.indexOf('{', parStart));
    samleLesninger(
      kropp,
      param.filter((p) => p.art === 'argumenter' && p.navn).map((p) => p.navn),
      param.filter((p) => p.art === 'json' && p.navn).map((p) => p.navn),
      ctx,
      l,
    );
    return;
  }
  const f = ctx.finn(uttrykk);
  if (!f) {
    l.aapen.push(`ukjent kropp ${uttrykk}`);
    return;
  }
  samleLesninger(
    f.kropp,
    f.param.filter((p) => p.art === 'argumenter' && p.navn).map((p) => p.navn),
    f.param.filter((p) => p.art === 'json' && p.navn).map((p) => p.navn),
    ctx,
    l,
  );
}

function filerUnder(mappe, passer) {
  let ut = [];
  for (const navn of readdirSync(mappe).sort()) {
    const sti = join(mappe, navn);
    if (statSync(sti).isDirectory()) ut = ut.concat(filerUnder(sti, passer));
    else if (passer(sti)) ut.push(sti);
  }
  return ut;
}

// The kind of a record's member by its C++ type, in the reply grammar; a type not listed is
// left unchecked (json).
function artAvType(type, oppramsinger) {
  const t = type.replace(/\s+/g, '');
  const valgfri = t.match(/^std::optional<(.*)>$/);
  if (valgfri) return `${artAvType(valgfri[1], oppramsinger)}?`;
  const liste = t.match(/^std::vector<(.*)>$/);
  if (liste) return `[${artAvType(liste[1], oppramsinger)}]`;
  if (t === 'double') return 'tall';
  // An enumeration crosses as its text.
  if (oppramsinger.has(t.replace(/^.*::/, ''))) return 'tekst';
  if (/^(?:std::)?u?int(?:64|32)_t$|^int$/.test(t)) return 'heltall';
  if (t === 'std::string' || t === 'db::Blob') return 'tekst';
  if (t === 'bool') return 'flagg';
  if (/^(?:grunn::)?Desimal$|^(?:saldo::)?Oretekst$/.test(t)) return 'desimal';
  // Another record, by its name without the namespace.
  if (/^(?:\w+::)*\w+$/.test(t)) return t.replace(/^.*::/, '');
  return 'json';
}

// Each member a struct's body declares before `slutt`, with its C++ type.
function medlemstyper(t, start, slutt) {
  const ut = new Map();
  // Initializers' texts and blocks go first: their commas and semicolons declare nothing.
  let kropp = t.slice(start + 1, slutt).replace(/"(?:[^"\\]|\\.)*"/g, '""');
  for (let forrige; forrige !== kropp;) {
    forrige = kropp;
    kropp = kropp.replace(/(\))?(\s*(?:const\s*)?)\{[^{}]*\}/g, (_, par, mellom) => (par ? ');' : `${mellom}{}`));
  }
  for (const erklaering of kropp.split(';').slice(0, -1)) {
    const m = erklaering.match(/^\s*((?:\w+::)*\w+(?:\s*<[^()=]*>)?)\s+(\w.*)$/s);
    if (!m || /^\w+\s*\(/.test(m[2]) || /^(?:static|using|return|template|friend|struct|class)$/.test(m[1])) continue;
    for (const del of kallArgumenter(`(${m[2]})`, 0)) {
      const navn = del.tekst.match(/^(\w+)/);
      if (navn) ut.set(navn[1], m[1]);
    }
  }
  return ut;
}

// The JSON keys of every record with a field list (a table's row in core/data, or a reply beside
// the code that computes its figures), by the record's name, one name once, and in
// `ut.arter` each key's kind, in the reply grammar, taken from its member's C++ type. A record
// that carries what its row holds unreadable (`std::optional<std::string> skade;`, outside the
// list) also replies with "skade", which it never reads: those replies are in `ut.svar`.
export function postFelter(rot) {
  const ut = new Map();
  ut.svar = new Map();
  ut.arter = new Map();
  const headere = filerUnder(join(rot, 'core'), (s) => s.endsWith('.h')).map((sti) => ({
    sti,
    t: utenKommentarer(readFileSync(sti, 'utf8')),
  }));
  const oppramsinger = new Set(headere.flatMap(({ t }) => [...t.matchAll(/\benum\s+class\s+(\w+)/g)].map((m) => m[1])));
  // A record may lay another's fields in among its own: `Annen::felter(s.annen, f);`.
  const innlagte = new Map();
  for (const { sti, t } of headere) {
    for (const m of t.matchAll(/\bstatic\s+void\s+felter\s*\([^)]*\)\s*\{/g)) {
      const struct = [...t.slice(0, m.index).matchAll(/\b(?:struct|class)\s+(\w+)\s*(?::[^{;]*)?\{/g)].pop();
      const start = m.index + m[0].length - 1;
      const kropp = t.slice(start, tilSlutt(t, start));
      if (!struct) continue;
      if (ut.has(struct[1])) throw new Error(`posten ${struct[1]} i ${relative(rot, sti)} er navngitt to ganger`);
      const typer = medlemstyper(t, struct.index + struct[0].length - 1, m.index);
      const noekler = [];
      const arter = {};
      const innlagt = [];
      for (const f of kropp.matchAll(
        /\bf\s*\(\s*"(\w+)"(?:\s*,\s*"\w*"\s*,\s*s\s*\.\s*(\w+)\s*\))?|\b(\w+)::felter\s*\(\s*s\s*\.\s*\w+\s*,\s*f\s*\)/g,
      )) {
        if (f[3]) {
          innlagt.push({ post: f[3], plass: noekler.length });
          continue;
        }
        noekler.push(f[1]);
        arter[f[1]] = f[2] && typer.has(f[2]) ? artAvType(typer.get(f[2]), oppramsinger) : 'json';
      }
      if (typer.has('skade')) arter.skade = artAvType(typer.get('skade'), oppramsinger);
      ut.set(struct[1], noekler);
      ut.arter.set(struct[1], arter);
      if (innlagt.length) innlagte.set(struct[1], innlagt);
      if (/\bstd::optional<std::string>\s+skade\s*;/.test(t.slice(struct.index, m.index)))
        ut.svar.set(struct[1], [...noekler, 'skade']);
    }
  }
  const leggInn = (navn, underveis) => {
    const innlagt = innlagte.get(navn);
    if (!innlagt) return;
    if (underveis.has(navn)) throw new Error(`posten ${navn} legger inn seg selv`);
    innlagte.delete(navn);
    const noekler = [...ut.get(navn)];
    const arter = { ...ut.arter.get(navn) };
    for (const { post, plass } of [...innlagt].reverse()) {
      if (!ut.has(post)) throw new Error(`posten ${navn} legger inn ${post}, som ikke har felter`);
      leggInn(post, new Set([...underveis, navn]));
      noekler.splice(plass, 0, ...ut.get(post));
      Object.assign(arter, ut.arter.get(post));
    }
    ut.set(navn, noekler);
    ut.arter.set(navn, arter);
  };
  for (const navn of [...innlagte.keys()]) leggInn(navn, new Set());
  return ut;
}

// Where an error is made: an error class's constructor or the helper that builds the reply's
// envelope (`BrakvoFeil(melding, "kode", …)`, `avvist(status, melding, "kode")`), or the reason
// writes are refused for (`Sperregrunn navn{melding, "kode"}`).
const FEILSTED = /\b(?:\w*(?:Feil|Error|feil|feilsvar|avvist)|Sperregrunn\s+\w+)\s*([({])/g;
const FEILKODE = /^"([A-Za-z][A-Za-z0-9]*(?:_[a-z0-9]+)*)"$/;

// Every code an error of the core or the host can carry to the page: a literal code given where
// an error is made, read from the sources (tests left out).
export function feilkoder(rot) {
  const filer = [
    ...filerUnder(join(rot, 'core'), (s) => /\.(cpp|h)$/.test(s)),
    ...filerUnder(join(rot, 'host'), (s) => /\.(cpp|h)$/.test(s) && !s.includes('/tests/')),
  ];
  const koder = new Set();
  for (const sti of filer) {
    const t = utenKommentarer(readFileSync(sti, 'utf8'));
    for (const m of t.matchAll(FEILSTED)) {
      const [, ...etter] = kallArgumenter(t, m.index + m[0].length - 1);
      for (const a of etter) {
        const kode = a.tekst.match(FEILKODE)?.[1];
        if (kode) koder.add(kode);
      }
    }
  }
  return [...koder].sort();
}

export function byggManifest(rot) {
  const felter = postFelter(rot);
  const filer = [
    ...filerUnder(join(rot, 'core/commands'), (s) => /\.(cpp|h)$/.test(s)),
    ...filerUnder(join(rot, 'host'), (s) => s.endsWith('.cpp') && !s.includes('/tests/')),
  ];
  const kilder = filer.map((sti) => ({
    sti: relative(rot, sti),
    tekst: utenKommentarer(readFileSync(sti, 'utf8')),
  }));
  const alle = kilder.flatMap((k) => funksjoner(k.tekst, k.sti));
  const kommandoer = new Map();
  // A declared reply shape: one string constant (adjacent literals joined, as C++ joins them).
  const konstant = (uttrykk) => {
    const deler = [...uttrykk.matchAll(/\s*"((?:[^"\\]|\\.)*)"/g)];
    if (
      !deler.length ||
      deler
        .map((d) => d[0])
        .join('')
        .trim() !== uttrykk.trim()
    )
      throw new Error(`svarformen ${uttrykk} er ingen tekstkonstant`);
    return deler.map((d) => JSON.parse(`"${d[1]}"`)).join('');
  };
  // Shapes named for use in others, from every command file.
  const navngitte = new Map();
  for (const k of kilder)
    for (const m of k.tekst.matchAll(/\bleggTilSvarform\s*\(/g)) {
      const [navn, form] = kallArgumenter(k.tekst, m.index + m[0].length - 1).map((a) => a.tekst);
      const n = navn?.match(LITERAL)?.[1];
      if (!n) continue;
      if (navngitte.has(n) || felter.has(n)) throw new Error(`svarformen ${n} i ${k.sti} er navngitt to ganger`);
      navngitte.set(n, konstant(form));
    }
  for (const [n, tekst] of navngitte) lesSvarform(tekst, felter, navngitte, new Set([n]));
  const svar = (uttrykk) => {
    const tekst = konstant(uttrykk);
    return { tekst, form: lesSvarform(tekst, felter, navngitte) };
  };
  const legg = (navn, kilde, l, svar) => {
    if (kommandoer.has(navn))
      throw new Error(`${navn} er registrert to ganger (${kommandoer.get(navn).kilde}, ${kilde})`);
    kommandoer.set(navn, {
      navn,
      kilde,
      argumenter: l.liste().map((a) => {
        const post = a.type?.replace(/^.*::/, '');
        const f = post && felter.get(post);
        return f ? { ...a, felter: f, felterArter: felter.arter.get(post) } : a;
      }),
      ...(svar ? { svar } : {}),
      ...(l.aapen.length ? { aapen: l.aapen } : {}),
    });
  };
  for (const k of kilder) {
    const lokale = alle.filter((f) => f.fil === k.sti);
    const ctx = {
      // Helpers of the file itself, and those shared through the command headers.
      hjelpere: [...lokale, ...alle.filter((f) => f.fil.startsWith('core/commands/') && f.fil.endsWith('.h'))],
      finn: (navn) => lokale.find((f) => f.navn === navn) ?? alle.find((f) => f.navn === navn),
    };
    // Local functions that register under a name they are given.
    const innpakninger = lokale
      .map((f) => {
        const m = f.kropp.match(/\bleggTil\s*\(\s*(\w+)\s*,/);
        if (!m) return null;
        const i = f.param.findIndex((p) => p.navn === m[1]);
        if (i < 0) return null;
        const gitt = kallArgumenter(f.kropp, m.index + m[0].indexOf('('));
        return {
          f,
          i,
          // The reply shape handed on as one of the function's own parameters.
          form: gitt.length === 3 ? f.param.findIndex((p) => p.navn === gitt[1].tekst) : -1,
          lambda: gitt.at(-1)?.tekst,
        };
      })
      .filter(Boolean);
    for (const m of k.tekst.matchAll(/(?<![\w.>:])(?:\w+\s*(?:\.|->)\s*)?leggTil\s*\(/g)) {
      const args = kallArgumenter(k.tekst, m.index + m[0].length - 1);
      const navn = args[0]?.tekst.match(LITERAL);
      if (!navn || args.length < 2 || args.length > 3) continue;
      const l = new Lesninger();
      lesKropp(args.at(-1).tekst, ctx, l);
      legg(navn[1], k.sti, l, args.length === 3 ? svar(args[1].tekst) : undefined);
    }
    for (const inn of innpakninger) {
      for (const m of k.tekst.matchAll(new RegExp(`(?<![\\w.>])${escapeRe(inn.f.navn)}\\s*\\(`, 'g'))) {
        const args = kallArgumenter(k.tekst, m.index + m[0].length - 1);
        const navn = args[inn.i]?.tekst.match(LITERAL);
        if (!navn) continue;
        const l = new Lesninger();
        if (inn.lambda) lesKropp(inn.lambda, ctx, l);
        for (const a of args) if (a.tekst.startsWith('[')) lesKropp(a.tekst, ctx, l);
        legg(navn[1], k.sti, l, inn.form >= 0 && args[inn.form] ? svar(args[inn.form].tekst) : undefined);
      }
    }
    const tabell = k.tekst.match(/\bEgenKommando\s+\w+\s*\[\s*\]\s*=\s*\{/);
    if (tabell) {
      const start = tabell.index + tabell[0].length - 1;
      const innhold = k.tekst.slice(start, tilSlutt(k.tekst, start));
      for (const m of innhold.matchAll(
        /\{\s*"([^"]+)"\s*,(?:\s*(?:true|false)\s*,)+\s*(\w+)\s*(?:,((?:\s*"(?:[^"\\]|\\.)*")+))?\s*\}/g,
      )) {
        const l = new Lesninger();
        lesKropp(m[2], ctx, l);
        legg(m[1], k.sti, l, m[3] ? svar(m[3]) : undefined);
      }
    }
  }
  return {
    kommandoer: [...kommandoer.values()].sort((a, b) => a.navn.localeCompare(b.navn)),
    svarformer: Object.fromEntries([...navngitte].sort(([a], [b]) => a.localeCompare(b))),
    feilkoder: feilkoder(rot),
  };
}

if (process.argv[1] && import.meta.url.endsWith(process.argv[1].split('/').pop())) {
  const [rot, ut] = process.argv.slice(2);
  if (!rot || !ut) {
    console.error('bruk: kommandomanifest.mjs <kilderot> <ut.json>');
    process.exit(2);
  }
  const manifest = byggManifest(rot);
  mkdirSync(dirname(ut), { recursive: true });
  writeFileSync(ut, JSON.stringify(manifest, null, 1) + '\n');
  const aapne = manifest.kommandoer.filter((k) => k.aapen);
  for (const k of aapne) console.error(`kommandomanifest: ${k.navn} leser også: ${k.aapen.join(', ')}`);
}
