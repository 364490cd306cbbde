import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FilDropOverlay } from './FilDropOverlay';
import { erGodtattFil } from './kvitteringsfiler';

afterEach(cleanup);

// jsdom has no DataTransfer: a drag event carries a stand-in with the fields the overlay reads.
function dra(type: string, filer: File[] = []) {
  const e = new Event(type, { bubbles: true, cancelable: true });
  Object.defineProperty(e, 'dataTransfer', {
    value: { types: ['Files'], items: filer.map(() => ({ kind: 'file' })), files: filer },
  });
  act(() => {
    document.body.dispatchEvent(e);
  });
}
const vises = () => screen.queryByText(/^Slipp /)?.textContent ?? null;

describe('FilDropOverlay', () => {
  it('counts nested enters and leaves, and hides when the drag leaves the window or it loses focus', () => {
    render(<FilDropOverlay onDrop={() => {}} />);
    dra('dragenter', [new File(['x'], 'a.pdf')]);
    expect(vises()).toBe('Slipp kvitteringen her');
    dra('dragenter');
    dra('dragleave');
    expect(vises()).not.toBeNull();
    dra('dragleave');
    expect(vises()).toBeNull();
    dra('dragleave');
    dra('dragenter', [new File(['x'], 'a.pdf'), new File(['x'], 'b.pdf')]);
    expect(vises()).toBe('Slipp 2 kvitteringene her');
    act(() => {
      window.dispatchEvent(new Event('blur'));
    });
    expect(vises()).toBeNull();
  });

  it('hands on only the accepted files of a drop, and nothing when none is accepted', () => {
    const onDrop = vi.fn();
    render(<FilDropOverlay onDrop={onDrop} />);
    const pdf = new File(['x'], 'kvittering.PDF');
    const bilde = new File(['x'], 'foto', { type: 'image/heic' });
    dra('dragenter', [pdf]);
    dra('drop', [pdf, new File(['x'], 'notat.txt', { type: 'text/plain' }), bilde]);
    expect(onDrop).toHaveBeenCalledWith([pdf, bilde]);
    expect(vises()).toBeNull();
    dra('drop', [new File(['x'], 'notat.txt')]);
    expect(onDrop).toHaveBeenCalledTimes(1);
  });

  it('does nothing while switched off', () => {
    const onDrop = vi.fn();
    render(<FilDropOverlay onDrop={onDrop} deaktivert />);
    dra('dragenter', [new File(['x'], 'a.pdf')]);
    dra('drop', [new File(['x'], 'a.pdf')]);
    expect(vises()).toBeNull();
    expect(onDrop).not.toHaveBeenCalled();
  });
});

describe('erGodtattFil', () => {
  it.each([
    ['a.pdf', '', true],
    ['A.JPEG', '', true],
    ['scan', 'application/pdf', true],
    ['bilde', 'image/webp', true],
    ['bilde.gif', 'image/gif', false],
    ['notat.txt', 'text/plain', false],
    ['pdf', '', false],
  ])('%s (%s) → %s', (navn, type, godtatt) => {
    expect(erGodtattFil({ name: navn, type })).toBe(godtatt);
  });
});
