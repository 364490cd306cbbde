// @vitest-environment node
// The field lists the command manifest reads from the core's headers, for a table's record and for
// a reply beside the code that computes it: each key with the kind its member's C++ type gives.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
// @ts-expect-error: a plain script of the build, without types
import { postFelter } from '../../../scripts/kommandomanifest.mjs';

const rot = mkdtempSync(join(tmpdir(), 'postfelter-'));
afterEach(() => rmSync(join(rot, 'core'), { recursive: true, force: true }));

function header(sti: string, tekst: string) {
  mkdirSync(dirname(join(rot, sti)), { recursive: true });
  writeFileSync(join(rot, sti), tekst);
}

const felter = (liste: string[]) =>
  `template <class S, class F> static void felter(S& s, F&& f) { ${liste.join(' ')} }`;

describe('field lists of records and replies', () => {
  it('reads a reply outside core/data with the kinds of its members, another record laid in among them', () => {
    header(
      'core/domain/x/Svar.h',
      `enum class Farge { Groenn, Roed };
struct Del {
    std::int64_t antall = 0;
    grunn::Desimal sum;
    ${felter(['f("antall", "", s.antall);', 'f("sum", "", s.sum);'])}
};
struct Svar {
    int aar = 0;
    Farge farge = Farge::Groenn;
    saldo::Oretekst beloep;
    std::optional<Del> enDel;
    std::vector<Del> deler;
    Del innlagt;
    double vist = 0;
    ${felter([
      'f("aar", "", s.aar);',
      'f("farge", "", s.farge);',
      'f("beloep", "", s.beloep);',
      'f("enDel", "", s.enDel);',
      'f("deler", "", s.deler);',
      'Del::felter(s.innlagt, f);',
      'f("vist", "", s.vist);',
    ])}
};`,
    );
    const p = postFelter(rot);
    expect(p.get('Svar')).toEqual(['aar', 'farge', 'beloep', 'enDel', 'deler', 'antall', 'sum', 'vist']);
    expect(p.arter.get('Svar')).toEqual({
      aar: 'heltall',
      farge: 'tekst',
      beloep: 'desimal',
      enDel: 'Del?',
      deler: '[Del]',
      antall: 'heltall',
      sum: 'desimal',
      vist: 'tall',
    });
  });

  it('refuses two records of one name, which the shapes could not tell apart', () => {
    const post = `struct Sum { grunn::Desimal sum; ${felter(['f("sum", "", s.sum);'])} };`;
    header('core/domain/a/A.h', post);
    header('core/domain/b/B.h', post);
    expect(() => postFelter(rot)).toThrow(/posten Sum .* er navngitt to ganger/);
  });
});
