import { cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Konto } from '../data/kontoDb';
import { privatKort } from '../views/FasteKostnaderView/betalingskontoer';
import { KontoValg, type Kontolister } from './KontoValg';

const konto = (nummer: number, aktiv = true): Konto => ({
  id: nummer,
  nummer,
  navn: `Konto ${nummer}`,
  klasse: Math.floor(nummer / 1000),
  mvaKode: 0,
  inngaaendeSaldo: '0',
  aktiv,
});

afterEach(cleanup);

const valg = () => screen.getAllByRole('option').map((o) => o.textContent);

describe('KontoValg', () => {
  const alle = [konto(1230), konto(12301), konto(1250, false), konto(6020), konto(6010), konto(7999), konto(8000)];
  const aktive = alle.filter((k) => k.aktiv);
  // The core's lists, sub-accounts among them; the page offers them as they come.
  const kontoer: Kontolister = {
    alle,
    aktive,
    formaal: {
      kostnad: [konto(6020), konto(6010), konto(7999)],
      eiendel: [konto(1230), konto(12301)],
      avskrivning: [konto(6020), konto(6010)],
      periodisering: [],
      betaling: [konto(1230), konto(12301)],
    },
  };

  it('offers the purpose’s list, keeps an inactive choice marked, and hints when the list is empty', () => {
    const { rerender } = render(
      <KontoValg kontoer={kontoer} utvalg="avskrivning" verdi={6020} onChange={() => {}} ny={false} />,
    );
    expect(valg()).toEqual(['6020 Konto 6020', '6010 Konto 6010']);
    rerender(<KontoValg kontoer={kontoer} utvalg="eiendel" verdi={1250} onChange={() => {}} ny={false} />);
    expect(valg()).toEqual(['1230 Konto 1230', '12301 Konto 12301', '1250 Konto 1250 (inaktiv)']);
    rerender(<KontoValg kontoer={kontoer} utvalg="periodisering" verdi={1740} onChange={() => {}} ny={false} />);
    expect(valg()).toEqual(['1740 (aktiver i Kontoplan)']);
  });

  it('replaces a new record’s default that is not among the choices by the first choice', async () => {
    const endret = vi.fn();
    render(<KontoValg kontoer={kontoer} utvalg="avskrivning" verdi={6300} onChange={endret} ny />);
    await waitFor(() => expect(endret).toHaveBeenCalledWith(6020));
  });

  it('marks the private deposit account among the paying accounts', () => {
    expect(privatKort(konto(2061))).toBe('  ← privat kort');
    expect(privatKort(konto(1920))).toBe('');
  });
});
