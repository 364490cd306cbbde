import { describe, expect, it } from 'vitest';
import {
  batchInfo,
  bilagKoe,
  dialogIdentitet,
  medInnholdsnoekler,
  TOM_KOE,
  type BilagKoe,
  type BilagKoeHandling,
} from './bilagKoe';

const fil = (navn: string) => ({
  fil: new File(['x'], navn, { type: 'application/pdf', lastModified: 1 }),
  noekkel: navn,
});
const [a, b, c] = [fil('a.pdf'), fil('b.pdf'), fil('c.pdf')];

const kjor = (...handlinger: BilagKoeHandling[]) => handlinger.reduce(bilagKoe, TOM_KOE);
const navn = (koe: BilagKoe) => ({
  aapen: koe.aapen,
  gjeldende: koe.gjeldende?.fil.name ?? null,
  venter: koe.venter.map((f) => f.fil.name),
  hoppetOver: koe.hoppetOver.map((f) => f.fil.name),
  batch: batchInfo(koe),
});

describe('the voucher-dialog queue', () => {
  it('opens on the first of three files as 1 of 3', () => {
    expect(navn(kjor({ type: 'aapne', filer: [a, b, c] }))).toEqual({
      aapen: true,
      gjeldende: 'a.pdf',
      venter: ['b.pdf', 'c.pdf'],
      hoppetOver: [],
      batch: { gjeldende: 1, totalt: 3 },
    });
  });

  it('ignores an empty file list', () => {
    const koe = kjor({ type: 'aapne', filer: [a, b] });
    expect(bilagKoe(koe, { type: 'aapne', filer: [] })).toBe(koe);
    expect(kjor({ type: 'aapne', filer: [] })).toBe(TOM_KOE);
  });

  it('skips twice to 3 of 3, offers no further skip, and goes back to the last skipped file', () => {
    const toGanger = kjor({ type: 'aapne', filer: [a, b, c] }, { type: 'hoppOver' }, { type: 'hoppOver' });
    expect(navn(toGanger)).toMatchObject({
      gjeldende: 'c.pdf',
      venter: [],
      hoppetOver: ['a.pdf', 'b.pdf'],
      batch: { gjeldende: 3, totalt: 3 },
    });
    expect(bilagKoe(toGanger, { type: 'hoppOver' })).toBe(toGanger);
    expect(navn(bilagKoe(toGanger, { type: 'tilbake' }))).toMatchObject({
      gjeldende: 'b.pdf',
      venter: ['c.pdf'],
      hoppetOver: ['a.pdf'],
      batch: { gjeldende: 2, totalt: 3 },
    });
  });

  it('moves on after a save while files wait, and closes after the last', () => {
    const etterForste = kjor({ type: 'aapne', filer: [a, b] }, { type: 'lagret' });
    expect(navn(etterForste)).toMatchObject({ aapen: true, gjeldende: 'b.pdf', venter: [] });
    expect(bilagKoe(etterForste, { type: 'lagret' })).toEqual(TOM_KOE);
  });

  it('ends the whole batch on close, skipped files included', () => {
    expect(kjor({ type: 'aapne', filer: [a, b, c] }, { type: 'hoppOver' }, { type: 'lukk' })).toEqual(TOM_KOE);
  });

  it('opens a received phone receipt alone, without batch info', () => {
    const koe = kjor({ type: 'aapne', filer: [a, b] }, { type: 'mottatt', fil: c });
    expect(navn(koe)).toEqual({ aapen: true, gjeldende: 'c.pdf', venter: [], hoppetOver: [], batch: undefined });
  });

  it('keys each file on its content: receipts alike in name, size and time get forms of their own', async () => {
    const likt = { type: 'image/jpeg', lastModified: 1700000000000 };
    const [forste, andre, kopi] = await medInnholdsnoekler([
      new File(['kvittering A'], 'IMG_0001.jpg', likt),
      new File(['kvittering B'], 'IMG_0001.jpg', likt),
      new File(['kvittering A'], 'IMG_0001.jpg', likt),
    ]);
    // SHA-256 of "kvittering A".
    expect(forste.noekkel).toMatch(/^[0-9a-f]{64}$/);
    expect(new Set([dialogIdentitet(forste), dialogIdentitet(andre), dialogIdentitet(kopi)]).size).toBe(3);
    expect(kopi.noekkel).toBe(`${forste.noekkel}:1`);
    expect(dialogIdentitet(null)).toBe('uten-fil');
  });
});
