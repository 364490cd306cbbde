// The defaults the repository proxies fill in (the argument names are the contract test's).
import { beforeEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn();
vi.mock('./bridge', () => ({ invoke: (...a: unknown[]) => invoke(...a) }));

import { bilagDb } from './bilagDb';
import { konfigurasjonDb } from './konfigurasjonDb';
import { vedleggDb } from './vedleggDb';

describe('repository proxies', () => {
  beforeEach(() => invoke.mockReset().mockResolvedValue(null));

  it('fills in the defaults the repositories document', async () => {
    await bilagDb.linjerPerBilag();
    expect(invoke).toHaveBeenLastCalledWith('bilagDb.linjerPerBilag', {});
    await vedleggDb.hentData(3);
    expect(invoke).toHaveBeenLastCalledWith('vedleggDb.hentData', { id: 3, verifiser: true });
    await konfigurasjonDb.settBransje(1, 'taxi');
    expect(invoke).toHaveBeenLastCalledWith('konfigurasjonDb.settBransje', {
      id: 1,
      bransje: 'taxi',
      medSeksjoner: true,
    });
  });
});
