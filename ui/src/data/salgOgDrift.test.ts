// The proxies of the sales-side and periodic repositories send the argument shapes the core
// commands read.
import { beforeEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn();
vi.mock('./bridge', () => ({ invoke: (...a: unknown[]) => invoke(...a) }));

import { adresseCacheDb } from './adresseCacheDb';
import { gjentakendeFakturaDb } from './gjentakendeFakturaDb';
import { nullstilling, BEKREFTELSESORD } from './nullstilling';
import { tilbudDb } from './tilbudDb';
import { timeregistreringDb } from './timeregistreringDb';

describe('sales-side and periodic proxies', () => {
  beforeEach(() => invoke.mockReset().mockResolvedValue(null));

  it('leaves out optional arguments that were not given', async () => {
    await gjentakendeFakturaDb.oppdater(3, { aktiv: false });
    expect(invoke).toHaveBeenLastCalledWith('gjentakendeFakturaDb.oppdater', { id: 3, endringer: { aktiv: false } });
    await gjentakendeFakturaDb.oppdater(3, { navn: 'Mal' }, []);
    expect(invoke).toHaveBeenLastCalledWith('gjentakendeFakturaDb.oppdater', {
      id: 3,
      endringer: { navn: 'Mal' },
      linjer: [],
    });
    await timeregistreringDb.markerFakturert([1, 2], 7);
    expect(invoke).toHaveBeenLastCalledWith('timeregistreringDb.markerFakturert', { ider: [1, 2], fakturaLinjeId: 7 });
    await timeregistreringDb.alleFakturafri();
    expect(invoke).toHaveBeenLastCalledWith('timeregistreringDb.alleFakturafri', {});
  });

  it('fills in the documented defaults and passes decimals as text', async () => {
    await adresseCacheDb.forslag('oslo');
    expect(invoke).toHaveBeenLastCalledWith('adresseCacheDb.forslag', { tekst: 'oslo', grense: 5 });
    await adresseCacheDb.lagreRute('Oslo', 'Bergen', '463.2');
    expect(invoke).toHaveBeenLastCalledWith('adresseCacheDb.lagreRute', { fra: 'Oslo', til: 'Bergen', km: '463.2' });
    await tilbudDb.oppdaterStatus(4, 'akseptert');
    expect(invoke).toHaveBeenLastCalledWith('tilbudDb.oppdaterStatus', { id: 4, status: 'akseptert' });
  });

  it('sends the typed confirmation word with every reset action', async () => {
    await nullstilling.slettAlleKunder(BEKREFTELSESORD.kunder);
    expect(invoke).toHaveBeenLastCalledWith('nullstilling.slettAlleKunder', { bekreftelse: 'SLETT KUNDER' });
    await nullstilling.nullstillIngåendeSaldoer(BEKREFTELSESORD.ib);
    expect(invoke).toHaveBeenLastCalledWith('nullstilling.nullstillIngåendeSaldoer', { bekreftelse: 'NULLSTILL IB' });
  });
});
