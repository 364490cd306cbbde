import { describe, expect, it } from 'vitest';
import { MAKS_SAMTIDIGE_UTEKALL, utekall } from './utekall';
import { FEILKODE } from './feilkoder';

// A call that runs until the test lets it end.
function holdtKall() {
  let slipp!: (verdi: string) => void;
  const svar = new Promise<string>((ok) => (slipp = ok));
  return { kjor: () => svar, slipp };
}

const vent = () => new Promise((ok) => setTimeout(ok, 0));

describe('utekall', () => {
  it('runs at most two outside calls at once; the rest wait in order, and a given-up one never starts', async () => {
    const kall = [holdtKall(), holdtKall(), holdtKall(), holdtKall()];
    const startet: number[] = [];
    const avbrytes = new AbortController();
    const svar = kall.map((k, i) =>
      utekall(
        () => {
          startet.push(i);
          return k.kjor();
        },
        i === 2 ? avbrytes.signal : undefined,
      ),
    );
    await vent();
    expect(startet).toEqual([0, 1]);
    expect(MAKS_SAMTIDIGE_UTEKALL).toBe(2);

    avbrytes.abort();
    await expect(svar[2]).rejects.toMatchObject({ kode: FEILKODE.avbrutt });
    kall[0].slipp('a');
    await expect(svar[0]).resolves.toBe('a');
    await vent();
    expect(startet).toEqual([0, 1, 3]);

    kall[1].slipp('b');
    kall[3].slipp('d');
    await expect(Promise.all([svar[1], svar[3]])).resolves.toEqual(['b', 'd']);
    // Every place is free again: two new calls start at once.
    const nye = [holdtKall(), holdtKall()];
    const nyeSvar = nye.map((k) => utekall(k.kjor));
    nye.forEach((k, i) => k.slipp(String(i)));
    await expect(Promise.all(nyeSvar)).resolves.toEqual(['0', '1']);
  });

  it('refuses at once a call given up before it was made', async () => {
    const avbryt = new AbortController();
    avbryt.abort();
    let startet = false;
    await expect(
      utekall(async () => {
        startet = true;
        return 1;
      }, avbryt.signal),
    ).rejects.toMatchObject({ kode: FEILKODE.avbrutt });
    expect(startet).toBe(false);
  });
});
