import { describe, expect, it } from 'vitest';
import type { Konto } from '../../data/kontoDb';
import { beholdGyldigKontovalg, filtrerKontoer, sikreKontoIListe } from './kontoSok';

const konto = (id: number, nummer: number, navn: string, aktiv = true): Konto => ({
  id,
  nummer,
  navn,
  aktiv,
  klasse: Math.floor(nummer / 1000),
  mvaKode: 0,
  inngaaendeSaldo: '0',
});
const alle = [
  konto(1, 1900, 'Kontanter', false),
  konto(2, 1920, 'Bankinnskudd, driftskonto'),
  konto(3, 1921, 'Bankinnskudd, sparekonto'),
  konto(4, 2710, 'Inngående MVA, høy sats', false),
  konto(5, 6500, 'Verktøy og utstyr'),
];
const aktive = alle.filter((k) => k.aktiv);

describe('filtrerKontoer', () => {
  it('searches number and name together, every term, inactive accounts included', () => {
    expect(filtrerKontoer(aktive, alle, null, 'bank 19').map((k) => k.nummer)).toEqual([1920, 1921]);
    expect(filtrerKontoer(aktive, alle, null, '  INNGÅENDE  ').map((k) => k.nummer)).toEqual([2710]);
    expect(filtrerKontoer(aktive, alle, null, 'bank 65')).toEqual([]);
  });

  it('offers the active accounts without a search, with an inactive choice first', () => {
    expect(filtrerKontoer(aktive, alle, null, '').map((k) => k.id)).toEqual([2, 3, 5]);
    expect(filtrerKontoer(aktive, alle, 4, '').map((k) => k.id)).toEqual([4, 2, 3, 5]);
    expect(filtrerKontoer(aktive, alle, 2, '').map((k) => k.id)).toEqual([2, 3, 5]);
  });

  it('keeps the first hits up to the maximum; zero or less keeps all', () => {
    const mange = Array.from({ length: 120 }, (_, i) => konto(100 + i, 4000 + i, 'Konto'));
    expect(filtrerKontoer(mange, mange, null, 'konto')).toHaveLength(80);
    expect(filtrerKontoer(mange, mange, null, 'konto', 0)).toHaveLength(120);
  });
});

describe('pick-list defaults', () => {
  it('keeps a valid choice, else takes the first candidate, else leaves it', () => {
    expect(beholdGyldigKontovalg(6500, [6300, 6500])).toBe(6500);
    expect(beholdGyldigKontovalg(6500, [6300])).toBe(6300);
    expect(beholdGyldigKontovalg(6500, [])).toBe(6500);
  });

  it('adds a stored account outside the list so it still shows', () => {
    expect(sikreKontoIListe(aktive, 1900, alle).map((k) => k.nummer)).toEqual([1920, 1921, 6500, 1900]);
    expect(sikreKontoIListe(aktive, 1920, alle)).toBe(aktive);
    expect(sikreKontoIListe(aktive, 9999, alle)).toBe(aktive);
  });
});
