import { describe, expect, it } from 'vitest';
import { synligeSeksjoner } from './seksjoner';

describe('synligeSeksjoner', () => {
  it.each([
    [undefined, 20],
    [[], ['innstillinger']],
    [['innstillinger'], ['innstillinger']],
    [
      ['kunder', 'mva', 'dashboard'],
      ['dashboard', 'kunder', 'mva', 'innstillinger'],
    ],
    [
      ['ukjent', 'tilpasning', 'fradrag'],
      ['fradrag', 'innstillinger'],
    ],
  ])('%j gives %j', (liste, forventet) => {
    const ider = synligeSeksjoner(liste).map((s) => s.id);
    if (typeof forventet === 'number') expect(ider).toHaveLength(forventet);
    else expect(ider).toEqual(forventet);
  });
});
