import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import type { Lesefremdrift } from '../../data/kvitteringer';
import { Lesekort, lesesteg } from './Lesekort';

afterEach(cleanup);

const steg = (s: string, side = 1, sider = 1, prosent = 0): Lesefremdrift => ({ steg: s, side, sider, prosent });

it.each([
  [null, 'Venter på tur …'],
  [steg('venter'), 'Venter på tur …'],
  [steg('pdf-tekst'), 'Henter teksten i PDF-en …'],
  [steg('ocr', 1, 1, 40), 'Tolker bildet (40 %) …'],
  [steg('ocr', 2, 3, 65), 'Tolker bildet, side 2 av 3 (65 %) …'],
  [steg('felt'), 'Trekker ut beløp, MVA, dato og leverandør …'],
])('the step %o reads "%s"', (fremdrift, tekst) => {
  expect(lesesteg(fremdrift)).toBe(tekst);
});

it('offers to stop the reading and fill in the voucher by hand', () => {
  const stopp = vi.fn();
  render(
    <Lesekort lesing={{ leser: true, fremdrift: steg('ocr', 1, 1, 10), status: null, lukkStatus: vi.fn(), stopp }} />,
  );
  expect(screen.getByTestId('lesesteg').textContent).toBe('Tolker bildet (10 %) …');
  fireEvent.click(screen.getByRole('button', { name: 'Stopp og fyll ut selv' }));
  expect(stopp).toHaveBeenCalledTimes(1);
});
