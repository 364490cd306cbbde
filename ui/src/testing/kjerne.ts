// A scripted core for component tests. A test file replaces the bridge's `invoke` with
// `kjerne.invoke`:
//
//   vi.mock('../../data/bridge', async (original) => ({
//     ...(await original<typeof import('../../data/bridge')>()),
//     invoke: (await import('../../testing/kjerne')).kjerne.invoke,
//   }));
//
// and names in `kjerne.svar` the commands it expects with their answers. A command the test did
// not plan for rejects, so an unexpected call shows up as a failure instead of passing quietly.
import { vi } from 'vitest';
import { FEILKODE } from '../data/feilkoder';

export type Svar = (args: Record<string, unknown>) => unknown;

async function svarFraSkript(cmd: string, args: Record<string, unknown> = {}) {
  const s = kjerne.svar[cmd];
  // As the host with scripted dialogs: a saved path is no browser download waiting to be fetched.
  if (!s && cmd === 'plugin:fs|read_file') {
    // The real module, not the mock this core stands behind: a test's mock of the bridge is made
    // from this file, so a static import of the bridge here would wait on itself.
    const { BroFeil } = await vi.importActual<typeof import('../data/bridge')>('../data/bridge');
    throw new BroFeil({ feil: `Ingen nedlasting venter på ${String(args.path)}.`, kode: FEILKODE.ingenNedlasting });
  }
  if (!s) throw new Error(`uventet kommando ${cmd}`);
  return s(args);
}

export const kjerne = {
  invoke: vi.fn(svarFraSkript),
  svar: {} as Record<string, Svar>,
  /** The arguments of every call of one command, in order. */
  kall: (cmd: string) =>
    kjerne.invoke.mock.calls.filter((c) => c[0] === cmd).map((c) => c[1] as Record<string, unknown>),
  /** Forgets the calls, the answers and any implementation a test put in place. */
  nullstill() {
    kjerne.invoke.mockReset();
    kjerne.invoke.mockImplementation(svarFraSkript);
    kjerne.svar = {};
  },
};
