import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import TilbudModal from './TilbudModal';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

afterEach(() => {
  cleanup();
  kjerne.nullstill();
});

it('keeps the dates typed before the opening answer came', async () => {
  let slipp = () => {};
  kjerne.svar['tilbudRedigering.aapne'] = () =>
    new Promise(
      (ok) =>
        (slipp = () =>
          ok({
            kunder: [],
            prosjekter: [],
            nesteTilbudsnummer: 7,
            iDag: '2026-03-16',
            gyldigTil: '2026-04-15',
            standardMvaSats: '25',
          })),
    );
  kjerne.svar['tilbudRedigering.beregn'] = () => ({ netto: '0', mva: '0', brutto: '0' });
  render(<TilbudModal onLukk={() => {}} onLagret={() => {}} />);
  const dato = (etikett: string) => screen.getByLabelText<HTMLInputElement>(etikett);
  fireEvent.change(dato('Tilbudsdato'), { target: { value: '2026-03-01' } });
  fireEvent.change(dato('Gyldig til'), { target: { value: '2026-03-31' } });
  slipp();
  await screen.findByRole('dialog', { name: 'Nytt tilbud #7' });
  expect([dato('Tilbudsdato').value, dato('Gyldig til').value]).toEqual(['2026-03-01', '2026-03-31']);
});
