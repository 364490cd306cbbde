import { beforeAll, describe, expect, it } from 'vitest';
import { formater } from './formater';

// The locale's own spacing and minus characters, spelled out so the expectations stay readable.
const nbsp = '\u00a0';
const minus = '\u2212';
const kr = (tekst: string) => tekst.replace(/ /g, nbsp).replace(/-/g, minus);

beforeAll(() => {
  process.env.TZ = 'Europe/Oslo';
});

describe('formater.kroner', () => {
  it.each([
    ['0', '0,00 kr'],
    ['-0', '0,00 kr'],
    [-0, '0,00 kr'],
    ['-0.004', '0,00 kr'],
    ['1250', '1 250,00 kr'],
    ['1250.5', '1 250,50 kr'],
    ['-1234567.891', '-1 234 567,89 kr'],
    ['-0.5', '-0,50 kr'],
    ['0.005', '0,01 kr'],
    ['-0.005', '-0,01 kr'],
    ['2.675', '2,68 kr'], // 2.675 is 2.67499… as a binary float
    [1.005, '1,01 kr'], // a number is read by its shortest text, not its binary value
    ['12345678901234567.895', '12 345 678 901 234 567,90 kr'], // beyond a float's digits
    [1e21, '1 000 000 000 000 000 000 000,00 kr'],
  ])('%s → %s', (verdi, forventet) => {
    expect(formater.kroner(verdi)).toBe(kr(forventet));
  });
});

describe('formater.tall and formater.antall', () => {
  it.each([
    [formater.tall('1.5', 3), '1,500'],
    [formater.tall('1234.5'), '1 234,50'],
    [formater.tall('1234.5', 0), '1 235'],
    [formater.tall('-1234.5', 0), '-1 235'],
    [formater.tall('-0.4', 0), '0'],
    [formater.tall(0.125, 2), '0,13'],
    [formater.tall('7', 1), '7,0'],
    [formater.antall(2.5), '2,5'],
    [formater.antall('3'), '3'],
    [formater.antall('3.000'), '3'],
    [formater.antall(1.23456), '1,2346'],
    [formater.antall('-0.00004'), '0'],
    [formater.antall('12500.25'), '12 500,25'],
  ])('%s is %s', (faktisk, forventet) => {
    expect(faktisk).toBe(kr(forventet));
  });
});

describe('formater dates', () => {
  it.each([
    [formater.datoEllerStrek(''), '—'],
    [formater.datoEllerStrek(null), '—'],
    [formater.datoEllerStrek(undefined), '—'],
    [formater.datoEllerStrek('2026-03-05'), '05.03.2026'],
    [formater.datoEllerStrek('ikke en dato'), 'ikke en dato'],
    [formater.datoKort('2026-03-05'), '05.03.2026'],
    [formater.datoKort(new Date(2026, 11, 31, 23, 59)), '31.12.2026'],
    [formater.datoLang('2026-03-05'), '5. mars 2026'],
    [formater.datoLang('2026-12-24'), '24. desember 2026'],
    [formater.isoDato(new Date(2026, 0, 9, 23, 30)), '2026-01-09'],
    [formater.isoTidspunkt(new Date(Date.UTC(2026, 2, 5, 8, 9, 10, 7))), '2026-03-05T08:09:10.007Z'],
  ])('%s is %s', (faktisk, forventet) => {
    expect(faktisk).toBe(forventet);
  });
});

describe('formater.bytestorrelse', () => {
  it.each([
    [0, '0 B'],
    [1023, '1 023 B'],
    [1536, '1,5 kB'],
    [744 * 1024, '744 kB'],
    [2.3 * 1024 ** 2, '2,3 MB'],
    [1.25 * 1024 ** 3, '1,3 GB'],
  ])('%s bytes → %s', (byte, forventet) => {
    expect(formater.bytestorrelse(byte)).toBe(forventet.replace(/ /g, nbsp));
  });
});
