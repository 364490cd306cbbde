import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import { KVITTERING_LESES, LESING_STOPPET, useKvitteringslesing } from './useKvitteringslesing';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));
vi.mock('../../data/lagring', () => ({ lesSomBase64: async () => 'JVBERi0=' }));

function Leser({ fil }: { fil: File }) {
  const lesing = useKvitteringslesing(
    fil,
    () => [],
    () => undefined,
  );
  return (
    <>
      <p>{lesing.status}</p>
      {lesing.leser && (
        <button type="button" onClick={lesing.stopp}>
          Stopp
        </button>
      )}
    </>
  );
}

beforeEach(() => {
  kjerne.nullstill();
  kjerne.svar = {
    'kvitteringer.les': () => ({ jobbId: 7 }),
    'kvitteringer.status': () => ({ ferdig: false, fremdrift: { steg: 'ocr', side: 1, sider: 1, prosent: 10 } }),
    'kvitteringer.avbryt': () => ({}),
  };
});
afterEach(cleanup);

it('cancels the reading in the core when the dialog closes before it is done', async () => {
  const { unmount } = render(<Leser fil={new File(['%PDF-'], 'k.pdf', { type: 'application/pdf' })} />);
  await screen.findByText(KVITTERING_LESES);
  await waitFor(() => expect(kjerne.kall('kvitteringer.status').length).toBeGreaterThan(0));
  expect(kjerne.kall('kvitteringer.avbryt')).toEqual([]);
  unmount();
  expect(kjerne.kall('kvitteringer.avbryt')).toEqual([{ jobbId: 7 }]);
});

it('cancels a reading the core accepted only after the dialog had closed', async () => {
  let svar: (v: { jobbId: number }) => void = () => undefined;
  kjerne.svar['kvitteringer.les'] = () => new Promise((r) => (svar = r));
  const { unmount } = render(<Leser fil={new File(['x'], 'k.jpg', { type: 'image/jpeg' })} />);
  await waitFor(() => expect(kjerne.kall('kvitteringer.les').length).toBe(1));
  unmount();
  svar({ jobbId: 8 });
  await waitFor(() => expect(kjerne.kall('kvitteringer.avbryt')).toEqual([{ jobbId: 8 }]));
  expect(kjerne.kall('kvitteringer.status')).toEqual([]);
});

it('stops when the owner stops it: the core is told once and the status says to type the voucher', async () => {
  render(<Leser fil={new File(['%PDF-'], 'k.pdf', { type: 'application/pdf' })} />);
  await waitFor(() => expect(kjerne.kall('kvitteringer.status').length).toBeGreaterThan(0));
  fireEvent.click(screen.getByRole('button', { name: 'Stopp' }));
  await screen.findByText(LESING_STOPPET);
  expect(kjerne.kall('kvitteringer.avbryt')).toEqual([{ jobbId: 7 }]);
  expect(screen.queryByRole('button', { name: 'Stopp' })).toBeNull();
});
