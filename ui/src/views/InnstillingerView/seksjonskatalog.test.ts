import { describe, expect, it } from 'vitest';
import { SEKSJONER } from '../../shell/seksjoner';
import { SEKSJONSKATALOG, vekslet } from './seksjonskatalog';

describe('SEKSJONSKATALOG', () => {
  it('lists every section of the menu, so none is out of reach, in the menu order', () => {
    expect(SEKSJONSKATALOG.map((s) => s.id)).toEqual(SEKSJONER.map((s) => s.id));
  });

  it('offers the recurring invoices after the quotes, off until the owner turns them on', () => {
    const ider = SEKSJONSKATALOG.map((s) => s.id);
    expect(ider.indexOf('gjentakende_fakturaer')).toBe(ider.indexOf('tilbud') + 1);
    const mal = SEKSJONSKATALOG.find((s) => s.id === 'gjentakende_fakturaer')!;
    expect(mal.navn).toBe('Tilbakevendende');
    expect(mal.alltid).toBeUndefined();
    expect(vekslet(['dashboard', 'fakturering'], 'gjentakende_fakturaer')).toEqual([
      'dashboard',
      'fakturering',
      'gjentakende_fakturaer',
    ]);
  });
});
