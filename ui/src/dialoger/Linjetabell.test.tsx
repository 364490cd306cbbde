import { cleanup, render, screen, within } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { TilbudLinjer } from '../views/TilbudView/TilbudLinjer';
import { FakturaLinjer } from './FakturaModal/FakturaLinjer';
import { tomLinje } from './redigeringslinjer';

afterEach(cleanup);

const ingenting = () => {};
const kolonner = (tabell: HTMLElement) =>
  within(tabell)
    .getAllByRole('columnheader')
    .map((c) => c.textContent);

it('the invoice and the quote editor order and name their columns and rates alike', () => {
  const linje = { ...tomLinje('0'), enhet: 'timer' };
  render(
    <FakturaLinjer
      linjer={[linje]}
      linjesum={() => '0'}
      reverseCharge={false}
      onEndre={ingenting}
      onLeggTil={ingenting}
      onFjern={ingenting}
    />,
  );
  render(<TilbudLinjer linjer={[linje]} onEndre={ingenting} onLeggTil={ingenting} onFjern={ingenting} />);
  const [faktura, tilbud] = screen.getAllByRole('table');
  const felles = ['Beskrivelse', 'Antall', 'Enhet', 'À pris', 'Rabatt %', 'MVA'];
  expect(kolonner(faktura).slice(0, 6)).toEqual(felles);
  expect(kolonner(tilbud).slice(0, 6)).toEqual(felles);
  const satser = (tabell: HTMLElement) =>
    within(tabell)
      .getAllByRole('option')
      .map((o) => o.textContent);
  expect(satser(faktura)).toEqual(['Ingen', '12%', '15%', '25%']);
  expect(satser(tilbud)).toEqual(satser(faktura));
});
