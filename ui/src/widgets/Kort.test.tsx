import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DatoFlis, KortSlettKnapp, ListeKort, Merkelapp } from './Kort';

afterEach(cleanup);

describe('DatoFlis', () => {
  it.each([
    ['2026-03-05', ['5', 'MAR', '2026']],
    ['2026-12-31', ['31', 'DES', '2026']],
    ['2026-05-01', ['1', 'MAI', '2026']],
  ])('shows %s as day, month and year', (dato, deler) => {
    const { container } = render(<DatoFlis dato={dato} />);
    expect([...container.querySelectorAll('.flis span')].map((s) => s.textContent)).toEqual(deler);
  });

  it('uses the neutral palette by default and the given one otherwise', () => {
    const { container } = render(
      <>
        <DatoFlis dato="2026-03-05" />
        <DatoFlis dato="2026-03-05" farge="rose" />
      </>,
    );
    expect([...container.querySelectorAll('.flis')].map((f) => f.className)).toEqual([
      'flis flis--neutral',
      'flis flis--rose',
    ]);
  });

  it('shows a dash for a date it cannot read', () => {
    const { container } = render(<DatoFlis dato="ukjent" />);
    expect(container.querySelector('.flis-maaned')!.textContent).toBe('—');
  });
});

describe('ListeKort and Merkelapp', () => {
  it('is clickable only with onClick', () => {
    const klikk = vi.fn();
    const { container } = render(
      <>
        <ListeKort>inert</ListeKort>
        <ListeKort onClick={klikk}>aktiv</ListeKort>
      </>,
    );
    const [inert, aktiv] = container.querySelectorAll('.liste-kort');
    expect(inert.className).toBe('liste-kort');
    expect(aktiv.className).toBe('liste-kort liste-kort--klikkbar');
    fireEvent.click(inert);
    fireEvent.click(aktiv);
    expect(klikk).toHaveBeenCalledTimes(1);
  });

  it('deletes from a card without also opening it', () => {
    const aapne = vi.fn();
    const slett = vi.fn();
    const { getByRole } = render(
      <ListeKort onClick={aapne}>
        <KortSlettKnapp tittel="Slett kunde" onSlett={slett} />
      </ListeKort>,
    );
    fireEvent.click(getByRole('button', { name: 'Slett kunde' }));
    expect(slett).toHaveBeenCalledTimes(1);
    expect(aapne).not.toHaveBeenCalled();
  });

  it('puts the icon before the text in the pill palette', () => {
    const { container } = render(<Merkelapp ikon={<i>ikon</i>} tekst="Betalt" farge="emerald" />);
    const pille = container.querySelector('.merkelapp')!;
    expect(pille.className).toBe('merkelapp merkelapp--emerald');
    expect(pille.textContent).toBe('ikonBetalt');
  });
});
