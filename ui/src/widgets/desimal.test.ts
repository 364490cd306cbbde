import { describe, expect, it } from 'vitest';
import { negert, sumOre } from './desimal';

describe('sumOre', () => {
  it('adds amounts exactly, returns included', () => {
    expect(sumOre(['0.1', '0.2'])).toBe('0.3');
    expect(sumOre(['125', '-80'])).toBe('45');
    expect(sumOre(['-80', '-0.5'])).toBe('-80.5');
    expect(sumOre([])).toBe('0');
  });
});

describe('negert', () => {
  it.each([
    ['18006', '-18006'],
    ['-6806.5', '6806.5'],
    ['0', '0'],
    ['-0', '0'],
    ['0.10', '-0.1'],
  ])('%s becomes %s', (inn, ut) => {
    expect(negert(inn)).toBe(ut);
  });
});
