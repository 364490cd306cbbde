// The proxies send the argument shapes the core commands read.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn();
vi.mock('./bridge', () => ({ invoke: (...a: unknown[]) => invoke(...a) }));

import { bilagDb } from './bilagDb';
import { konfigurasjonDb } from './konfigurasjonDb';
import { ibPerAarDb } from './ibPerAarDb';
import { vedleggDb } from './vedleggDb';

describe('repository proxies', () => {
  beforeEach(() => invoke.mockReset().mockResolvedValue(null));

  it('passes records and decimals under their argument names', async () => {
    await bilagDb.opprett({ regnskapsaar: 2026, dato: '2026-03-15', beskrivelse: 'x', postert: true, linjer: [] });
    expect(invoke).toHaveBeenLastCalledWith('bilagDb.opprett', {
      bilag: { regnskapsaar: 2026, dato: '2026-03-15', beskrivelse: 'x', postert: true, linjer: [] },
    });
    await ibPerAarDb.sett(5, 2026, '1250.5');
    expect(invoke).toHaveBeenLastCalledWith('ibPerAarDb.sett', { kontoId: 5, aar: 2026, beloep: '1250.5' });
  });

  it('fills in the defaults the repositories document', async () => {
    await bilagDb.linjerPerBilag();
    expect(invoke).toHaveBeenLastCalledWith('bilagDb.linjerPerBilag', {});
    await vedleggDb.hentData(3);
    expect(invoke).toHaveBeenLastCalledWith('vedleggDb.hentData', { id: 3, verifiser: true });
    await konfigurasjonDb.settBransje(1, 'taxi');
    expect(invoke).toHaveBeenLastCalledWith('konfigurasjonDb.settBransje', { id: 1, bransje: 'taxi', medSeksjoner: true });
  });
});
