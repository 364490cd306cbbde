import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kjerne } from '../../testing/kjerne';
import { MaterialkostImportModal } from './MaterialkostImportModal';

vi.mock('../../data/bridge', async (original) => ({
  ...(await original<typeof import('../../data/bridge')>()),
  invoke: (await import('../../testing/kjerne')).kjerne.invoke,
}));

// A core call held until the test answers it.
function holdt<T>() {
  let svar: (v: T) => void = () => undefined;
  const kall = () => new Promise<T>((ja) => (svar = ja));
  return { kall, svar: (v: T) => svar(v) };
}

const KOLONNER = {
  headers: ['Dato', 'Vare', 'Beløp'],
  eksempel: ['01.03.2026', 'Skruer', '100,00'],
  antallRader: 1,
  datoKolonne: 0,
  beskrivelseKolonne: 1,
  belopKolonne: 2,
  mvaKolonne: null,
};

beforeEach(() => {
  kjerne.nullstill();
  kjerne.svar['kontoDb.etterFormaal'] = () => ({
    kostnad: [],
    eiendel: [],
    avskrivning: [],
    periodisering: [],
    betaling: [],
  });
  kjerne.svar['prosjektDb.aktive'] = () => [];
  kjerne.svar['privatBevegelse.bankkontoer'] = () => [];
  kjerne.svar['fremdrift.stand'] = () => ({ nr: 0, kjorer: false, ferdig: 0, totalt: 0, etikett: '', utfall: null });
});
afterEach(cleanup);

describe('MaterialkostImportModal while the core reads the file', () => {
  it('shows a busy bar for the column guess and the preview, asks for each once, and again for other columns', async () => {
    const kolonner = holdt<typeof KOLONNER>();
    const visning = holdt<{ rader: never[]; hoppetOver: never[] }>();
    kjerne.svar['dataImport.materialkostKolonner'] = kolonner.kall;
    kjerne.svar['dataImport.materialkostForhaandsvisning'] = visning.kall;
    render(<MaterialkostImportModal onLukk={() => {}} onFerdig={() => {}} />);

    const fil = new File(['Dato;Vare;Beløp\n01.03.2026;Skruer;100,00\n'], 'k.csv', { type: 'text/csv' });
    fireEvent.change(screen.getByTestId('materialkost-fil'), { target: { files: [fil] } });
    expect((await screen.findByRole('progressbar')).textContent).toBe('Leser filen…');
    expect(screen.queryByTestId('materialkost-fil')).toBeNull();
    await waitFor(() => expect(kjerne.kall('dataImport.materialkostKolonner')).toHaveLength(1));
    kolonner.svar(KOLONNER);
    await screen.findByText(/^1 rader funnet\./);

    // The preview of the guessed columns is asked for at once.
    expect((await screen.findByRole('progressbar')).textContent).toBe('Lager forhåndsvisning…');
    await waitFor(() => expect(kjerne.kall('dataImport.materialkostForhaandsvisning')).toHaveLength(1));
    expect(kjerne.kall('dataImport.materialkostForhaandsvisning')[0]).toMatchObject({
      belopKolonne: 2,
      mvaKolonne: null,
    });
    visning.svar({ rader: [], hoppetOver: [] });
    await screen.findByTestId('materialkost-valgt');
    expect(screen.queryByRole('progressbar')).toBeNull();
    expect(kjerne.kall('dataImport.materialkostKolonner')).toHaveLength(1);
    expect(kjerne.kall('dataImport.materialkostForhaandsvisning')).toHaveLength(1);

    fireEvent.change(screen.getByRole('combobox', { name: 'MVA-beløp (valgfri)' }), { target: { value: '1' } });
    await waitFor(() => expect(kjerne.kall('dataImport.materialkostForhaandsvisning')).toHaveLength(2));
    expect(kjerne.kall('dataImport.materialkostForhaandsvisning')[1]).toMatchObject({ mvaKolonne: 1 });
  });
});
