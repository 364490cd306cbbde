import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BroFeil } from '../../data/bridge';
import { kjerne } from '../../testing/kjerne';
import OppdateringModal from './OppdateringModal';
import { FEILKODE } from '../../data/feilkoder';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

const STATUS = { tilgjengelig: true as const, nyVersjon: '3.8.0', navaerendeVersjon: '3.7.0', notater: '' };

beforeEach(() => kjerne.nullstill());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('OppdateringModal', () => {
  it('shows the versions, the notes only when there are some', () => {
    const { rerender } = render(<OppdateringModal status={STATUS} onLukk={() => {}} />);
    expect(screen.getByText('v3.8.0')).toBeTruthy();
    expect(screen.queryByText('Hva er nytt:')).toBeNull();
    rerender(<OppdateringModal status={{ ...STATUS, notater: 'Raskere\nrapporter' }} onLukk={() => {}} />);
    expect(screen.getByText('Hva er nytt:')).toBeTruthy();
  });

  it('shows progress without a total as "?", then restarts once installed', async () => {
    vi.useFakeTimers();
    let ferdig: (v: null) => void = () => {};
    let fremdrift = { aktiv: true, mottatt: 3 * 1024 * 1024, totalt: null as number | null };
    kjerne.svar['plugin:updater|download_and_install'] = () => new Promise((r) => (ferdig = r));
    kjerne.svar['oppdatering.fremdrift'] = () => fremdrift;
    kjerne.svar['plugin:process|restart'] = () => null;
    render(<OppdateringModal status={STATUS} onLukk={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: /Last ned og installer/ }));
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(screen.getByRole('status').textContent).toContain('3,0\u00a0MB / ?');
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Lukk' }).disabled).toBe(true);
    fremdrift = { aktiv: false, mottatt: 4 * 1024 * 1024, totalt: 4 * 1024 * 1024 };
    ferdig(null);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole('status').textContent).toContain('4,0\u00a0MB / 4,0\u00a0MB');
    expect(kjerne.kall('plugin:process|restart')).toHaveLength(1);
  });

  it('a refused package shows its message and brings the buttons back', async () => {
    kjerne.svar['plugin:updater|download_and_install'] = () =>
      Promise.reject(
        new BroFeil({
          feil: 'Oppdateringspakken har ugyldig signatur. Ingenting ble installert.',
          kode: FEILKODE.ugyldigSignatur,
        }),
      );
    kjerne.svar['oppdatering.fremdrift'] = () => ({ aktiv: false, mottatt: 0, totalt: null });
    render(<OppdateringModal status={STATUS} onLukk={() => {}} />);
    fireEvent.click(screen.getByRole('button', { name: /Last ned og installer/ }));
    expect((await screen.findByRole('alert')).textContent).toBe(
      'Oppdateringspakken har ugyldig signatur. Ingenting ble installert.',
    );
    expect(screen.getByRole('button', { name: /Last ned og installer/ })).toBeTruthy();
    expect(kjerne.kall('plugin:process|restart')).toHaveLength(0);
  });
});
