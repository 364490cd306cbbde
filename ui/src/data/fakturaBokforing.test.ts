import { afterEach, describe, expect, it, vi } from 'vitest';

vi.mock('./bridge', () => ({ invoke: vi.fn() }));

import { invoke } from './bridge';
import { fakturaBokforing } from './fakturaBokforing';
import { kjoringBokforing } from './kjoringBokforing';
import { FEILKODE } from './feilkoder';

const invokeMock = vi.mocked(invoke);

describe('posting proxies', () => {
  afterEach(() => invokeMock.mockReset());

  it.each([
    [
      'bokforFaktura',
      () => fakturaBokforing.bokforFaktura(7),
      'fakturaBokforing.bokforFaktura',
      { fakturaId: 7 },
      '3-2026',
    ],
    [
      'registrerInnbetaling',
      () => fakturaBokforing.registrerInnbetaling(7),
      'fakturaBokforing.registrerInnbetaling',
      { fakturaId: 7 },
      '4-2026',
    ],
    [
      'registrerInnbetaling to another bank',
      () => fakturaBokforing.registrerInnbetaling(7, 1930),
      'fakturaBokforing.registrerInnbetaling',
      { fakturaId: 7, bankkonto: 1930 },
      '5-2026',
    ],
    [
      'registrerInnbetaling on the day the money came in',
      () => fakturaBokforing.registrerInnbetaling(7, 1920, '2025-12-30'),
      'fakturaBokforing.registrerInnbetaling',
      { fakturaId: 7, bankkonto: 1920, dato: '2025-12-30' },
      '9-2025',
    ],
    [
      'krediterFaktura',
      () => fakturaBokforing.krediterFaktura(7),
      'fakturaBokforing.krediterFaktura',
      { fakturaId: 7 },
      12,
    ],
    [
      'bokforKjoring',
      () => kjoringBokforing.bokforKjoring(3),
      'kjoringBokforing.bokforKjoring',
      { kjoringId: 3 },
      '1-2025',
    ],
  ])('%s calls its core command and returns the reply', async (_navn, kall, cmd, args, svar) => {
    invokeMock.mockResolvedValueOnce(svar);
    await expect(kall()).resolves.toEqual(svar);
    expect(invokeMock).toHaveBeenCalledWith(cmd, args);
  });

  it('sends the edit with its lines as decimal text', async () => {
    invokeMock.mockResolvedValueOnce(null);
    const endring = {
      kundeId: 2,
      fakturadato: '2026-03-01',
      forfallsdato: '2026-03-15',
      deresReferanse: '',
      notat: '',
      linjer: [
        { beskrivelse: 'Arbeid', antall: '1', enhet: 'stk', prisPerEnhet: '1000', mvaSats: '25', rabattProsent: '0' },
      ],
    };
    await expect(fakturaBokforing.redigerFaktura(9, endring)).resolves.toBeUndefined();
    expect(invokeMock).toHaveBeenCalledWith('fakturaBokforing.redigerFaktura', { fakturaId: 9, endring });
  });

  it("refuses a reply of the wrong shape and passes the core's refusal on", async () => {
    invokeMock.mockResolvedValueOnce(12);
    await expect(fakturaBokforing.bokforFaktura(1)).rejects.toThrow('Uventet svar fra fakturaBokforing.bokforFaktura.');
    invokeMock.mockResolvedValueOnce('12');
    await expect(fakturaBokforing.krediterFaktura(1)).rejects.toThrow(
      'Uventet svar fra fakturaBokforing.krediterFaktura.',
    );
    const feil = Object.assign(new Error('Fakturaen er allerede bokført.'), { kode: FEILKODE.alleredeBokfort });
    invokeMock.mockRejectedValueOnce(feil);
    await expect(fakturaBokforing.bokforFaktura(1)).rejects.toBe(feil);
  });
});
