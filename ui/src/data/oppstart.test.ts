import { beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../testing/kjerne';

vi.mock('./bridge', async (original) => ({
  ...(await original<typeof import('./bridge')>()),
  invoke: (await import('../testing/kjerne')).kjerne.invoke,
}));

const { forhaandsstartOppstart, oppstart } = await import('./oppstart');

describe('the start-up request sent ahead', () => {
  beforeEach(() => kjerne.nullstill());

  it('is the answer of the first start-up, and a later start-up asks again', async () => {
    let n = 0;
    kjerne.svar['oppstart.kjor'] = () => ({
      konfigurasjon: { id: ++n, synligeSeksjoner: [], onboardingFullfort: true },
    });
    forhaandsstartOppstart();
    forhaandsstartOppstart();
    expect(kjerne.kall('oppstart.kjor')).toHaveLength(1);
    expect((await oppstart.kjor()).konfigurasjon?.id).toBe(1);
    expect(kjerne.kall('oppstart.kjor')).toHaveLength(1);
    expect((await oppstart.kjor()).konfigurasjon?.id).toBe(2);
  });

  it('hands its failure to the start-up that takes it, and to nobody before', async () => {
    const uhaandtert = vi.fn();
    process.on('unhandledRejection', uhaandtert);
    kjerne.svar['oppstart.kjor'] = () => {
      throw new Error('Databasen er låst');
    };
    forhaandsstartOppstart();
    await new Promise((r) => setTimeout(r, 10));
    process.off('unhandledRejection', uhaandtert);
    expect(uhaandtert).not.toHaveBeenCalled();
    await expect(oppstart.kjor()).rejects.toThrow('Databasen er låst');
  });
});
