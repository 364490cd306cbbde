import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Sokefelt, snarvei } from './Sokefelt';

afterEach(cleanup);

describe('Sokefelt', () => {
  it('names the keys as they are on Linux, and takes Ctrl as well as Cmd', () => {
    expect([snarvei('N'), snarvei('F')]).toEqual(['Ctrl+N', 'Ctrl+F']);
    const ny = vi.fn();
    render(<Sokefelt verdi="" plassholder={`Søk (${snarvei('F')})`} onEndre={() => {}} onNy={ny} />);
    const felt = screen.getByPlaceholderText('Søk (Ctrl+F)');
    for (const tast of [{ ctrlKey: true }, { metaKey: true }]) {
      (document.activeElement as HTMLElement | null)?.blur();
      fireEvent.keyDown(window, { key: 'f', ...tast });
      expect(document.activeElement).toBe(felt);
      fireEvent.keyDown(window, { key: 'n', ...tast });
    }
    expect(ny).toHaveBeenCalledTimes(2);
  });
});
