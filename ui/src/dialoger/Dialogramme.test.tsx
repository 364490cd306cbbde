import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Dialogramme, FORKAST_ARBEID } from './Dialogramme';

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("Dialogramme's header", () => {
  it('names the dialog by its title and draws the line under it, the header buttons and the cross', () => {
    const onLukk = vi.fn();
    render(
      <Dialogramme
        tittel="Marker som betalt"
        merke={<span>Nr. 12</span>}
        undertittel="Faktura 12 · 1 250 kr"
        hodeknapper={<button type="button">Oppdater liste</button>}
        ulagret={false}
        onLukk={onLukk}
      >
        <p>innhold</p>
      </Dialogramme>,
    );
    const hode = within(screen.getByRole('dialog', { name: 'Marker som betalt' })).getByRole('banner');
    expect(within(hode).getByRole('heading', { level: 2 }).textContent).toBe('Marker som betalt');
    expect(hode.textContent).toContain('Nr. 12');
    expect(hode.textContent).toContain('Faktura 12 · 1 250 kr');
    expect(
      within(hode)
        .getAllByRole('button')
        .map((b) => b.textContent || b.getAttribute('aria-label')),
    ).toEqual(['Oppdater liste', 'Lukk']);
    fireEvent.click(within(hode).getByRole('button', { name: 'Lukk' }));
    expect(onLukk).toHaveBeenCalledTimes(1);
  });

  it.each([
    { hva: 'keeps the dialog when the owner says no', svar: false, lukket: 0 },
    { hva: 'closes when the owner lets the work go', svar: true, lukket: 1 },
  ])('asks before the cross drops unsaved work, and $hva', ({ svar, lukket }) => {
    const spurt = vi.spyOn(window, 'confirm').mockReturnValue(svar);
    const onLukk = vi.fn();
    render(
      <Dialogramme tittel="Ny kunde" ulagret onLukk={onLukk}>
        <input aria-label="Navn" />
      </Dialogramme>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Lukk' }));
    expect(spurt).toHaveBeenCalledWith(FORKAST_ARBEID);
    expect(onLukk).toHaveBeenCalledTimes(lukket);
  });

  it('turns the cross off while work runs, and draws no header without a title', () => {
    const { rerender } = render(
      <Dialogramme tittel="Send faktura 3 på e-post" lukkAv onLukk={() => {}}>
        <p>innhold</p>
      </Dialogramme>,
    );
    expect(screen.getByRole<HTMLButtonElement>('button', { name: 'Lukk' }).disabled).toBe(true);
    rerender(
      <Dialogramme etikett="Velkommen" onLukk={() => {}}>
        <p>innhold</p>
      </Dialogramme>,
    );
    expect(screen.getByRole('dialog', { name: 'Velkommen' })).toBeTruthy();
    expect(screen.queryByRole('banner')).toBeNull();
  });
});
