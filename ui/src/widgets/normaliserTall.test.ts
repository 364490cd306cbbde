import { describe, expect, it } from 'vitest';
import { normaliserInputTall } from './normaliserTall';

describe('normaliserInputTall', () => {
  it.each([
    ['1,5', '1.5'],
    ['1.5', '1.5'],
    ['12,', '12.'],
    ['12,50', '12.50'],
    ['0,125', '0.125'],
    [',5', '.5'],
    ['-0,125', '-0.125'],
    ['-,5', '-.5'],
    ['1,234', '1234'],
    ['1.234', '1234'],
    ['1.234.567', '1234567'],
    ['1.234,5', '1234.5'],
    ['1.250,50', '1250.50'],
    ['1,234.5', '1234.5'],
    ['1250.5', '1250.5'],
    ['1250,500', '1250.500'],
    ['-1250', '-1250'],
    ['-200', '-200'],
    ['', ''],
    ['-', '-'],
    [',', ','],
    // Not amounts: a typo is never read as a figure.
    ['1250.50.3', null],
    ['1,2,3', null],
    ['1.2,5', null],
    ['1,234,5.6', null],
    ['kr300', null],
    ['300kr', null],
    ['1,5e3', null],
    ['12-3', null],
    ['--5', null],
    ['abc', null],
  ])('%j → %j', (inn, ut) => {
    expect(normaliserInputTall(inn)).toBe(ut);
  });
});
