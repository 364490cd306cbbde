// @vitest-environment node
// The grammar commands declare their reply shapes in, as the manifest reads it.
import { describe, expect, it } from 'vitest';
// @ts-expect-error: a plain script of the build, without types
import { lesSvarform } from '../../../scripts/svarform.mjs';

const poster = Object.assign(new Map([['Konto', ['id', 'nummer']]]), {
  svar: new Map([['Konto', ['id', 'nummer', 'skade']]]),
});

describe('reply shapes', () => {
  it.each([
    ['desimal', { art: 'desimal' }],
    ['[heltall?]', { art: 'liste', av: { art: 'valgfri', av: { art: 'heltall' } } }],
    [
      '{a: tekst, b?: {c: flagg}}',
      {
        art: 'objekt',
        felter: { a: { art: 'tekst' }, b: { art: 'objekt', felter: { c: { art: 'flagg' } } } },
        valgfrie: ['b'],
      },
    ],
    ['{*: dato}', { art: 'kart', av: { art: 'dato' } }],
    ['{}', { art: 'objekt', felter: {} }],
    ['tekst | ingen', { art: 'enAv', former: [{ art: 'tekst' }, { art: 'ingen' }] }],
    [
      'Konto?',
      {
        art: 'valgfri',
        av: {
          art: 'objekt',
          post: 'Konto',
          felter: { id: { art: 'json' }, nummer: { art: 'json' }, skade: { art: 'json' } },
          valgfrie: ['skade'],
        },
      },
    ],
    [
      '{...Konto, saldo: desimal}',
      {
        art: 'objekt',
        felter: { id: { art: 'json' }, nummer: { art: 'json' }, skade: { art: 'json' }, saldo: { art: 'desimal' } },
        valgfrie: ['skade'],
      },
    ],
  ])('reads %s', (tekst, tre) => {
    expect(lesSvarform(tekst, poster)).toEqual(tre);
  });

  it.each([
    ['{a: tekst', 'venter «}»'],
    ['{a: tekst, a: heltall}', 'har «a» to ganger'],
    ['Kunde', 'kjenner ikke posten Kunde'],
    ['[tekst] x', 'har mer etter formen'],
    ['{: tekst}', 'venter et navn'],
  ])('refuses %s', (tekst, feil) => {
    expect(() => lesSvarform(tekst, poster)).toThrow(feil);
  });
});
