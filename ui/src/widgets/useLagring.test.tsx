import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AVBRUTT, useLagring } from './useLagring';

afterEach(cleanup);

// A save held until the test ends it, the way a slow core answers.
function holdt() {
  const ender: { ok: (v: unknown) => void; nei: (e: Error) => void }[] = [];
  const lagre = vi.fn(() => new Promise<unknown>((ok, nei) => ender.push({ ok, nei })));
  return { lagre, siste: () => ender[ender.length - 1] };
}

function Skjema(p: { lagre: () => Promise<unknown>; onLagret: (svar: unknown) => void; blir?: boolean }) {
  const { feil, lagrer, lagre } = useLagring(p.lagre, p.onLagret, { blir: p.blir });
  return (
    <div>
      <button type="button" onClick={() => void lagre()}>
        {lagrer ? 'Lagrer...' : 'Lagre'}
      </button>
      {feil && <p role="alert">{feil}</p>}
    </div>
  );
}

const knapp = () => screen.getByRole('button').textContent;

describe('useLagring', () => {
  it('shows a failure, lets the owner try again, and hands the reply on once saved', async () => {
    const core = holdt();
    const onLagret = vi.fn();
    render(<Skjema lagre={core.lagre} onLagret={onLagret} />);
    fireEvent.click(screen.getByRole('button'));
    expect(knapp()).toBe('Lagrer...');
    await act(async () => core.siste().nei(new Error('disk I/O error')));
    expect(screen.getByRole('alert').textContent).toBe('disk I/O error');
    expect(knapp()).toBe('Lagre');

    fireEvent.click(screen.getByRole('button'));
    expect(screen.queryByRole('alert')).toBeNull();
    await act(async () => core.siste().ok({ id: 7 }));
    expect(onLagret.mock.calls).toEqual([[{ id: 7 }]]);
    expect(core.lagre).toHaveBeenCalledTimes(2);
  });

  it('starts no second save while one runs, even before the busy state is drawn', async () => {
    const core = holdt();
    render(<Skjema lagre={core.lagre} onLagret={() => {}} />);
    const b = screen.getByRole('button');
    fireEvent.click(b);
    fireEvent.click(b);
    expect(core.lagre).toHaveBeenCalledTimes(1);
    await act(async () => core.siste().ok(null));
  });

  it.each([
    { hva: 'a dialog that closes keeps the busy state', svar: 'ok', blir: false, knapp: 'Lagrer...', lagret: 1 },
    { hva: 'a panel that stays can save again', svar: 'ok', blir: true, knapp: 'Lagre', lagret: 1 },
    { hva: 'a no to a question on the way saves nothing', svar: AVBRUTT, blir: false, knapp: 'Lagre', lagret: 0 },
  ])('$hva', async ({ svar, blir, knapp: tekst, lagret }) => {
    const core = holdt();
    const onLagret = vi.fn();
    render(<Skjema lagre={core.lagre} onLagret={onLagret} blir={blir} />);
    fireEvent.click(screen.getByRole('button'));
    await act(async () => core.siste().ok(svar));
    expect(knapp()).toBe(tekst);
    expect(onLagret).toHaveBeenCalledTimes(lagret);
    expect(screen.queryByRole('alert')).toBeNull();
  });
});
