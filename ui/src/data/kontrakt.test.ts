// @vitest-environment node
// Every call the page makes over the bridge, checked against the command manifest the build writes
// from the command sources: the command exists, each argument the call sends is one the command
// reads, and each argument the command requires is always sent. The calls are found in the page's
// sources by the TypeScript compiler (with the types of what they send), so a new proxy is checked
// without being listed here.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';
import { describe, expect, it } from 'vitest';
import { BROKLIENTENS_KODER, FEILKODE } from './feilkoder';

interface Argument {
  navn: string;
  art: string;
  paakrevd: boolean;
  felter?: string[];
  // Each field's kind, in the reply grammar (`heltall`, `desimal?`, `[Bilagslinje]`).
  felterArter?: Record<string, string>;
}
// A reply shape as the manifest carries it (the grammar is in scripts/svarform.mjs).
interface Form {
  art: string;
  av?: Form;
  felter?: Record<string, Form>;
  valgfrie?: string[];
  post?: string;
  former?: Form[];
}
interface Kommando {
  navn: string;
  kilde: string;
  argumenter: Argument[];
  svar?: { tekst: string; form: Form };
  aapen?: string[];
}

const uiRot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const manifestSti = process.env.BRAKVO_KOMMANDOMANIFEST ?? resolve(uiRot, '../build/kommandomanifest.json');

// Prefixes whose every command the page must reach: a command of theirs without a proxy is a rule
// the page lost.
const HELT_DEKKET = ['regler', 'skatt', 'saldoberegner', 'periodisering', 'eiendeler', 'fasteKostnader'];

// The kinds of value each reader takes (json: the command looks at the value itself).
const TYPER: Record<string, string[]> = {
  tekst: ['string'],
  dato: ['string'],
  heltall: ['number'],
  desimal: ['string', 'number'],
  flagg: ['boolean'],
  post: ['object'],
  liste: ['array'],
  json: ['string', 'number', 'boolean', 'object', 'array'],
};

// The kinds of value a record's field of this kind takes (null or absent keeps its initial value).
function jsonArterFor(art: string): string[] {
  const uten = art.replace(/\?$/, '');
  if (uten.startsWith('[')) return ['array'];
  if (/^[A-Z]/.test(uten)) return ['object'];
  return TYPER[uten] ?? TYPER.json;
}

interface Kall {
  kommando: string;
  sted: string;
  // Keys the call sends; `alltid` is false when the key may be left out (optional, undefined or
  // null), `arter` the kinds of value it may carry.
  // `indre` the keys of a record value, each with the kinds it may carry.
  nokler: Map<string, { alltid: boolean; arter: Set<string>; indre: Map<string, Set<string>> }>;
  // How the call's expected reply (invoke's type argument) departs from a shape; undefined
  // when the call gives no type.
  svaravvik?: (form: Form) => string[];
}

function kildefiler(mappe: string): string[] {
  return readdirSync(mappe).flatMap((navn) => {
    const sti = join(mappe, navn);
    if (statSync(sti).isDirectory()) return kildefiler(sti);
    return /\.tsx?$/.test(navn) && !/\.test\.tsx?$/.test(navn) ? [sti] : [];
  });
}

function finnKall(): { kall: Kall[]; feil: string[] } {
  const filer = kildefiler(join(uiRot, 'src'));
  const konfig = ts.parseJsonConfigFileContent(
    ts.readConfigFile(join(uiRot, 'tsconfig.json'), ts.sys.readFile).config,
    ts.sys,
    uiRot,
  );
  const program = ts.createProgram(filer, { ...konfig.options, noEmit: true });
  const sjekker = program.getTypeChecker();
  const broFil = join(uiRot, 'src/data/bridge.ts');
  const kall: Kall[] = [];
  const feil: string[] = [];

  const deklarasjonAv = (uttrykk: ts.Expression): ts.Declaration | undefined => {
    let symbol = sjekker.getSymbolAtLocation(uttrykk);
    if (symbol && symbol.flags & ts.SymbolFlags.Alias) symbol = sjekker.getAliasedSymbol(symbol);
    return symbol?.declarations?.[0];
  };
  const erInvoke = (d: ts.Declaration | undefined) =>
    !!d && ts.isFunctionDeclaration(d) && d.name?.text === 'invoke' && d.getSourceFile().fileName === broFil;

  // Functions that hand their own (name, arguments) parameters on to invoke, as `kall` does:
  // their callers are the call sites. Keyed by declaration, with the parameter positions.
  const videresendere = new Map<ts.Declaration, { navn: number; args: number }>();
  const sted = (n: ts.Node) => {
    const sf = n.getSourceFile();
    return `${relative(uiRot, sf.fileName)}:${sf.getLineAndCharacterOfPosition(n.getStart()).line + 1}`;
  };
  const artAv = (t: ts.Type): string => {
    if (t.flags & (ts.TypeFlags.Undefined | ts.TypeFlags.Void | ts.TypeFlags.Null)) return 'ingen';
    if (t.flags & ts.TypeFlags.StringLike) return 'string';
    if (t.flags & ts.TypeFlags.NumberLike) return 'number';
    if (t.flags & ts.TypeFlags.BooleanLike) return 'boolean';
    if (t.flags & (ts.TypeFlags.Any | ts.TypeFlags.Unknown)) return 'ukjent';
    if (sjekker.isArrayType(t) || sjekker.isTupleType(t)) return 'array';
    return 'object';
  };
  const nokler = (uttrykk: ts.Expression | undefined): Kall['nokler'] => {
    const ut: Kall['nokler'] = new Map();
    if (!uttrykk) return ut;
    // A choice of objects (`x ? { a } : { a, b }`) sends a key always only when every branch does.
    const type = sjekker.getTypeAtLocation(uttrykk);
    const varianter = type.isUnion() ? type.types : [type];
    for (const variant of varianter)
      for (const p of sjekker.getPropertiesOfType(variant)) {
        const pType = sjekker.getTypeOfSymbolAtLocation(p, uttrykk);
        const medlemmer = pType.isUnion() ? pType.types : [pType];
        const arter = new Set(medlemmer.map(artAv));
        const indre = medlemmer
          .filter((t) => artAv(t) === 'object')
          .flatMap((t) =>
            sjekker.getPropertiesOfType(t).map((q): [string, string[]] => {
              const qType = sjekker.getTypeOfSymbolAtLocation(q, uttrykk);
              return [q.name, (qType.isUnion() ? qType.types : [qType]).map(artAv)];
            }),
          );
        const kanMangle = !!(p.flags & ts.SymbolFlags.Optional) || arter.has('ingen');
        arter.delete('ingen');
        const før = ut.get(p.name);
        const alleIndre = new Map(før?.indre);
        for (const [n, a] of indre) alleIndre.set(n, new Set([...(alleIndre.get(n) ?? []), ...a]));
        ut.set(p.name, {
          alltid: !kanMangle && (før?.alltid ?? true),
          arter: new Set([...(før?.arter ?? []), ...arter]),
          indre: alleIndre,
        });
      }
    for (const navn of ut.keys())
      if (varianter.some((v) => !sjekker.getPropertyOfType(v, navn))) ut.get(navn)!.alltid = false;
    return ut;
  };
  // The kinds of JSON value each shape's kind may be read as on the page.
  const ENKLE: Record<string, string[]> = {
    tekst: ['string'],
    dato: ['string'],
    desimal: ['string'],
    heltall: ['number'],
    tall: ['number'],
    flagg: ['boolean'],
    ingen: ['ingen'],
  };
  // Each key the page reads must be one the command sends, nested as deep as the page's type goes,
  // each value of a kind the shape allows, and a value the command may leave null or out one the
  // page's type allows to be missing.
  const avvikFraForm = (type: ts.Type, form: Form, sted: string, ut: string[], sett: Set<ts.Type>): void => {
    if (form.art === 'json' || sett.has(type)) return;
    const medlemmer = type.isUnion() ? type.types : [type];
    if (medlemmer.some((t) => artAv(t) === 'ukjent')) return;
    const indre = form.art === 'valgfri' ? form.av! : form;
    const alternativer = indre.art === 'enAv' ? indre.former! : [indre];
    const kanVaereNull = form.art === 'valgfri' || alternativer.some((f) => f.art === 'ingen');
    if (kanVaereNull && !medlemmer.some((t) => artAv(t) === 'ingen'))
      ut.push(`${sted}: kan være null, som siden ikke regner med`);
    const neste = new Set([...sett, type]);
    for (const t of medlemmer) {
      const art = artAv(t);
      if (art === 'ingen') continue;
      const passende = alternativer.filter((f) =>
        f.art === 'liste'
          ? art === 'array'
          : f.art === 'objekt' || f.art === 'kart'
            ? art === 'object'
            : (ENKLE[f.art] ?? []).includes(art),
      );
      if (!passende.length) {
        ut.push(`${sted}: er ${alternativer.map((f) => f.post ?? f.art).join(' | ')}, siden venter ${art}`);
        continue;
      }
      // A choice of shapes fits when one of them does.
      const forsok = passende.map((f) => {
        const her: string[] = [];
        if (f.art === 'liste') {
          const element = sjekker.isArrayType(t) ? sjekker.getTypeArguments(t as ts.TypeReference)[0] : undefined;
          if (element) avvikFraForm(element, f.av!, `${sted}[]`, her, neste);
        } else if (f.art === 'kart') {
          const verdi =
            sjekker.getIndexTypeOfType(t, ts.IndexKind.String) ?? sjekker.getIndexTypeOfType(t, ts.IndexKind.Number);
          if (verdi) avvikFraForm(verdi, f.av!, `${sted}[*]`, her, neste);
        } else if (f.art === 'objekt') {
          for (const p of sjekker.getPropertiesOfType(t)) {
            const felt = f.felter![p.name];
            if (!felt) {
              her.push(`${sted}: svarer uten feltet «${p.name}»${f.post ? ` (${f.post})` : ''}`);
              continue;
            }
            const pType = sjekker.getTypeOfSymbol(p);
            const kanMangle =
              !!(p.flags & ts.SymbolFlags.Optional) ||
              (pType.isUnion() && pType.types.some((m) => artAv(m) === 'ingen'));
            if (f.valgfrie?.includes(p.name) && !kanMangle && !f.post)
              her.push(`${sted}.${p.name}: kan mangle, som siden ikke regner med`);
            avvikFraForm(pType, felt, `${sted}.${p.name}`, her, neste);
          }
        }
        return her;
      });
      if (!forsok.some((her) => her.length === 0)) ut.push(...forsok[0]);
    }
  };
  const svaravvik = (node: ts.TypeNode | undefined): Kall['svaravvik'] => {
    if (!node) return undefined;
    const type = sjekker.getTypeFromTypeNode(node);
    return (form) => {
      const ut: string[] = [];
      avvikFraForm(type, form, 'svar', ut, new Set());
      return ut;
    };
  };
  const literal = (e: ts.Expression | undefined) =>
    e && (ts.isStringLiteral(e) || ts.isNoSubstitutionTemplateLiteral(e)) ? e.text : undefined;

  const besok = (kallet: ts.CallExpression, mål: { navn: number; args: number }) => {
    const navnUttrykk = kallet.arguments[mål.navn];
    const navn = literal(navnUttrykk);
    if (navn !== undefined) {
      kall.push({
        kommando: navn,
        sted: sted(kallet),
        nokler: nokler(kallet.arguments[mål.args]),
        svaravvik: svaravvik(kallet.typeArguments?.[0]),
      });
      return;
    }
    // A name handed on from the enclosing function's parameters makes that function a forwarder.
    const funksjon = ts.findAncestor(kallet, ts.isFunctionLike) as ts.SignatureDeclaration | undefined;
    const param = (e: ts.Expression | undefined) =>
      e && ts.isIdentifier(e) && funksjon ? funksjon.parameters.findIndex((p) => p.name.getText() === e.text) : -1;
    const n = param(navnUttrykk);
    const a = param(kallet.arguments[mål.args]);
    if (funksjon && n >= 0 && (a >= 0 || kallet.arguments[mål.args] === undefined)) {
      const d = ts.isArrowFunction(funksjon) && ts.isVariableDeclaration(funksjon.parent) ? funksjon.parent : funksjon;
      videresendere.set(d, { navn: n, args: a });
    } else feil.push(`${sted(kallet)}: kommandonavnet er ingen tekstkonstant`);
  };

  const kilder = program.getSourceFiles().filter((sf) => filer.includes(sf.fileName));
  // Forwarders are found while visiting; a second round visits their callers.
  for (let runde = 0, kjente = -1; kjente !== videresendere.size; runde++) {
    kjente = videresendere.size;
    kall.length = 0;
    feil.length = 0;
    const gaa = (n: ts.Node): void => {
      if (ts.isCallExpression(n)) {
        const d = deklarasjonAv(n.expression);
        if (erInvoke(d)) besok(n, { navn: 0, args: 1 });
        else if (d && videresendere.has(d)) besok(n, videresendere.get(d)!);
      }
      ts.forEachChild(n, gaa);
    };
    kilder.forEach(gaa);
  }
  return { kall, feil };
}

describe('the page and the command manifest', () => {
  if (!existsSync(manifestSti)) throw new Error(`Fant ikke kommandomanifestet ${manifestSti}: bygg først.`);
  const manifest: { kommandoer: Kommando[]; feilkoder: string[] } = JSON.parse(readFileSync(manifestSti, 'utf8'));
  const kommandoer = new Map(manifest.kommandoer.map((k) => [k.navn, k]));
  const { kall, feil } = finnKall();

  it('finds every call and names each command as a constant', () => {
    expect(feil).toEqual([]);
    expect(kall.length).toBeGreaterThan(150);
  });

  it('calls only commands that exist, with the arguments they read, of the kinds they read, every one they require, and expects only reply fields they send', () => {
    const avvik: string[] = [];
    for (const k of kall) {
      const kommando = kommandoer.get(k.kommando);
      if (!kommando) {
        avvik.push(`${k.sted}: ${k.kommando} finnes ikke`);
        continue;
      }
      const leste = new Map(kommando.argumenter.map((a) => [a.navn, a]));
      if (!kommando.aapen)
        for (const n of k.nokler.keys()) if (!leste.has(n)) avvik.push(`${k.sted}: ${k.kommando} leser ikke «${n}»`);
      for (const [n, sendt] of k.nokler) {
        const art = leste.get(n)?.art;
        const feilArt = [...sendt.arter].filter((t) => t !== 'ukjent' && art && !TYPER[art].includes(t));
        if (feilArt.length) avvik.push(`${k.sted}: ${k.kommando} leser «${n}» som ${art}, får ${feilArt.join('/')}`);
        const felter = leste.get(n)?.felter;
        for (const [f, arter] of felter ? sendt.indre : []) {
          if (!felter!.includes(f)) {
            avvik.push(`${k.sted}: ${k.kommando} leser ikke feltet «${n}.${f}»`);
            continue;
          }
          const feltArt = leste.get(n)!.felterArter?.[f];
          const tillatt = feltArt && jsonArterFor(feltArt);
          const galt = [...arter].filter((t) => t !== 'ukjent' && t !== 'ingen' && tillatt && !tillatt.includes(t));
          if (galt.length)
            avvik.push(`${k.sted}: ${k.kommando} leser «${n}.${f}» som ${feltArt}, får ${galt.join('/')}`);
        }
      }
      if (kommando.svar && k.svaravvik)
        for (const a of k.svaravvik(kommando.svar.form)) avvik.push(`${k.sted}: ${k.kommando} ${a}`);
      for (const a of kommando.argumenter)
        if (a.paakrevd && !k.nokler.get(a.navn)?.alltid)
          avvik.push(
            `${k.sted}: ${k.kommando} krever «${a.navn}» (${a.art}), som ${k.nokler.has(a.navn) ? 'kan mangle' : 'ikke sendes'}`,
          );
    }
    expect(avvik).toEqual([]);
  });

  it('has a declared reply shape for every command', () => {
    expect(manifest.kommandoer.filter((k) => !k.svar).map((k) => k.navn)).toEqual([]);
  });

  it("names only error codes the core or the host returns, besides the bridge client's own", () => {
    const iKjernen = new Set(manifest.feilkoder);
    expect(iKjernen.size).toBeGreaterThan(50);
    const ukjente = Object.values(FEILKODE).filter((k) => !iKjernen.has(k) && !BROKLIENTENS_KODER.has(k));
    expect(ukjente).toEqual([]);
    expect([...BROKLIENTENS_KODER].filter((k) => iKjernen.has(k))).toEqual([]);
  });

  it('reaches every rule, tax, balance and periodic-posting command', () => {
    const kalt = new Set(kall.map((k) => k.kommando));
    const uten = manifest.kommandoer
      .filter((k) => HELT_DEKKET.includes(k.navn.split('.')[0]) && !kalt.has(k.navn))
      .map((k) => k.navn);
    expect(uten).toEqual([]);
  });
});
