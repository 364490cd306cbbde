// Reads the reply shape a command declares where it is registered, in this small grammar:
//
//   tekst  heltall  tall  flagg  desimal  dato  ingen  json     a value of that kind (json: any)
//   Konto                                                       a record with its field list
//   Rapportblokk                                                a shape named with leggTilSvarform
//   [F]                                                         a list of F
//   {a: F, b?: F, ...Konto}                                     an object with these keys (b may be
//                                                               left out; ...Konto adds a record's)
//   {*: F}                                                      an object keyed by id or name
//   F?                                                          F or null
//   F | G                                                       either
//
// and gives it as a tree the manifest carries: {art, av | felter (+ valgfrie, post) | former}.
const ENKLE = new Set(['tekst', 'heltall', 'tall', 'flagg', 'desimal', 'dato', 'ingen', 'json']);

// `poster` maps a record's name to its JSON keys (`poster.svar` to those it replies with, and
// `poster.arter` to each key's kind in this grammar),
// `navngitte` a named shape's name to its text.
export function lesSvarform(tekst, poster, navngitte = new Map(), underveis = new Set()) {
  let i = 0;
  const feil = (hva) => {
    throw new Error(`svarformen «${tekst}» ${hva} ved tegn ${i}`);
  };
  const blankt = () => {
    while (/\s/.test(tekst[i] ?? '')) i++;
  };
  const ta = (tegn) => {
    blankt();
    if (tekst[i] !== tegn) return false;
    i++;
    return true;
  };
  const krev = (tegn) => ta(tegn) || feil(`venter «${tegn}»`);
  const navn = () => {
    blankt();
    const m = /^[A-Za-z_]\w*/.exec(tekst.slice(i));
    if (!m) feil('venter et navn');
    i += m[0].length;
    return m[0];
  };
  const post = (n) => {
    const felter = poster.svar?.get(n) ?? poster.get(n);
    if (!felter) feil(`kjenner ikke posten ${n}`);
    // Each field in the kind its record gives it (json where none is known).
    const arter = poster.arter?.get(n) ?? {};
    const ut = Object.fromEntries(
      felter.map((f) => [f, arter[f] ? lesSvarform(arter[f], poster, navngitte, underveis) : { art: 'json' }]),
    );
    return { felter: ut, valgfrie: poster.svar?.has(n) ? ['skade'] : [] };
  };
  const objekt = () => {
    if (ta('}')) return { art: 'objekt', felter: {} };
    blankt();
    if (ta('*')) {
      krev(':');
      const av = form();
      krev('}');
      return { art: 'kart', av };
    }
    const felter = {};
    const valgfrie = [];
    do {
      blankt();
      if (tekst.startsWith('...', i)) {
        i += 3;
        const n = navn();
        const p = post(n);
        Object.assign(felter, p.felter);
        valgfrie.push(...p.valgfrie);
        continue;
      }
      const n = navn();
      if (n in felter) feil(`har «${n}» to ganger`);
      if (ta('?')) valgfrie.push(n);
      krev(':');
      felter[n] = form();
    } while (ta(','));
    krev('}');
    return { art: 'objekt', felter, ...(valgfrie.length ? { valgfrie } : {}) };
  };
  const grunn = () => {
    if (ta('[')) {
      const av = form();
      krev(']');
      return { art: 'liste', av };
    }
    if (ta('{')) return objekt();
    const n = navn();
    if (ENKLE.has(n)) return { art: n };
    if (navngitte.has(n)) {
      if (underveis.has(n)) feil(`bruker ${n} i seg selv`);
      return lesSvarform(navngitte.get(n), poster, navngitte, new Set([...underveis, n]));
    }
    const p = post(n);
    return { art: 'objekt', post: n, felter: p.felter, ...(p.valgfrie.length ? { valgfrie: p.valgfrie } : {}) };
  };
  const ledd = () => {
    let f = grunn();
    while (ta('?')) f = { art: 'valgfri', av: f };
    return f;
  };
  const form = () => {
    const former = [ledd()];
    while (ta('|')) former.push(ledd());
    return former.length === 1 ? former[0] : { art: 'enAv', former };
  };
  const ut = form();
  blankt();
  if (i < tekst.length) feil('har mer etter formen');
  return ut;
}
