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

interface Argument {
  navn: string;
  art: string;
  paakrevd: boolean;
  felter?: string[];
}
interface Kommando {
  navn: string;
  kilde: string;
  argumenter: Argument[];
  svar?: { post: string; felter: string[] };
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

interface Kall {
  kommando: string;
  sted: string;
  // Keys the call sends; `alltid` is false when the key may be left out (optional, undefined or
  // null), `arter` the kinds of value it may carry.
  // `indre` the keys of a record value.
  nokler: Map<string, { alltid: boolean; arter: Set<string>; indre: Set<string> }>;
  // The fields the call expects in the reply's record(s), from invoke's type argument.
  svarFelter: string[];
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
          .flatMap((t) => sjekker.getPropertiesOfType(t).map((q) => q.name));
        const kanMangle = !!(p.flags & ts.SymbolFlags.Optional) || arter.has('ingen');
        arter.delete('ingen');
        const før = ut.get(p.name);
        ut.set(p.name, {
          alltid: !kanMangle && (før?.alltid ?? true),
          arter: new Set([...(før?.arter ?? []), ...arter]),
          indre: new Set([...(før?.indre ?? []), ...indre]),
        });
      }
    for (const navn of ut.keys())
      if (varianter.some((v) => !sjekker.getPropertyOfType(v, navn))) ut.get(navn)!.alltid = false;
    return ut;
  };
  const svarFelter = (node: ts.TypeNode | undefined): string[] => {
    if (!node) return [];
    const type = sjekker.getTypeFromTypeNode(node);
    return (type.isUnion() ? type.types : [type])
      .map((t) => (sjekker.isArrayType(t) ? sjekker.getTypeArguments(t as ts.TypeReference)[0] : t))
      .filter((t) => artAv(t) === 'object')
      .flatMap((t) => sjekker.getPropertiesOfType(t).map((p) => p.name));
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
        svarFelter: svarFelter(kallet.typeArguments?.[0]),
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
  const manifest: { kommandoer: Kommando[] } = JSON.parse(readFileSync(manifestSti, 'utf8'));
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
        for (const f of felter ? sendt.indre : [])
          if (!felter!.includes(f)) avvik.push(`${k.sted}: ${k.kommando} leser ikke feltet «${n}.${f}»`);
      }
      for (const f of kommando.svar ? k.svarFelter : [])
        if (!kommando.svar!.felter.includes(f))
          avvik.push(`${k.sted}: ${k.kommando} svarer uten feltet «${f}» (${kommando.svar!.post})`);
      for (const a of kommando.argumenter)
        if (a.paakrevd && !k.nokler.get(a.navn)?.alltid)
          avvik.push(
            `${k.sted}: ${k.kommando} krever «${a.navn}» (${a.art}), som ${k.nokler.has(a.navn) ? 'kan mangle' : 'ikke sendes'}`,
          );
    }
    expect(avvik).toEqual([]);
  });

  it('reaches every rule, tax, balance and periodic-posting command', () => {
    const kalt = new Set(kall.map((k) => k.kommando));
    const uten = manifest.kommandoer
      .filter((k) => HELT_DEKKET.includes(k.navn.split('.')[0]) && !kalt.has(k.navn))
      .map((k) => k.navn);
    expect(uten).toEqual([]);
  });
});
