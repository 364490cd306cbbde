import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BeloepInput, UGYLDIG_BELOEP, type BeloepInputProps } from './BeloepInput';
import type { Desimal } from './desimal';
import { UgyldigeFelt } from './ugyldigeFelt';

afterEach(cleanup);

/** An owner that echoes every reported value back, as a form does. */
function medEier(start: Desimal | null, ekstra: Partial<BeloepInputProps> = {}) {
  const rapportert: (Desimal | null)[] = [];
  let settVerdi: (v: Desimal | null) => void = () => {};
  function Eier() {
    const [verdi, sett] = useState(start);
    settVerdi = sett;
    return (
      <BeloepInput
        value={verdi}
        onChange={(v) => {
          rapportert.push(v);
          sett(v);
        }}
        {...ekstra}
      />
    );
  }
  const felt = render(<Eier />).container.querySelector('input')!;
  const skriv = (tekst: string) => fireEvent.change(felt, { target: { value: tekst } });
  return { felt, skriv, rapportert, settVerdi: (v: Desimal | null) => act(() => settVerdi(v)) };
}

describe('BeloepInput', () => {
  it.each([
    ['1250.5', '1250,5'],
    ['-3', '-3'],
    [null, ''],
  ])('starts from %j as %j', (verdi, tekst) => {
    expect(medEier(verdi).felt.value).toBe(tekst);
  });

  it.each([
    ['12,', '12', '12,'],
    ['12,5', '12.5', '12,5'],
    ['1 250,50', '1250.5', '1 250,50'],
    ['1.234', '1234', '1.234'],
    ['0,125', '0.125', '0,125'],
    ['-7,25', '-7.25', '-7,25'],
    ['', null, ''],
    ['-', null, '-'],
  ])('typing %j reports %j and keeps %j on screen', (skrevet, verdi, vist) => {
    const { felt, skriv, rapportert } = medEier('99');
    skriv(skrevet);
    expect(rapportert).toEqual([verdi]);
    expect(felt.value).toBe(vist);
  });

  // The owner's forms: what works must keep working, and a typo must never become a figure.
  it.each([
    ['1 250,50', '1250.5'],
    ['1\u00A0250,50', '1250.5'],
    ['1.250,50', '1250.5'],
    ['1250.5', '1250.5'],
    ['-200', '-200'],
    ['1250.50.3', null],
    ['kr 300', null],
    ['1,5e3', null],
    ['5x', null],
  ])('%j reports %j, marked wrong only when it is no amount', (skrevet, verdi) => {
    const { felt, skriv, rapportert } = medEier('5');
    skriv(skrevet);
    expect(rapportert).toEqual([verdi]);
    expect(felt.value).toBe(skrevet);
    expect(felt.getAttribute('aria-invalid')).toBe(verdi === null ? 'true' : null);
    expect(felt.title).toBe(verdi === null ? UGYLDIG_BELOEP : '');
  });

  it('tells the surrounding form while a field holds no amount, and forgets it when mended or gone', () => {
    const meldinger: boolean[] = [];
    function Skjema({ vis }: { vis: boolean }) {
      const [verdi, sett] = useState<Desimal | null>(null);
      return (
        <UgyldigeFelt onEndret={(finnes) => meldinger.push(finnes)}>
          {vis && <BeloepInput value={verdi} onChange={sett} />}
        </UgyldigeFelt>
      );
    }
    const { container, rerender } = render(<Skjema vis />);
    const felt = container.querySelector('input')!;
    fireEvent.change(felt, { target: { value: '1250.50.3' } });
    fireEvent.change(felt, { target: { value: '1250,50' } });
    fireEvent.change(felt, { target: { value: 'kr 300' } });
    expect(felt.value).toBe('kr 300');
    rerender(<Skjema vis={false} />);
    expect(meldinger).toEqual([true, false, true, false]);
  });

  it('strips minus signs when min is 0 or more, but not for a negative min', () => {
    const ikkeNegativ = medEier(null, { min: '0' });
    ikkeNegativ.skriv('-5');
    expect(ikkeNegativ.felt.value).toBe('5');
    expect(ikkeNegativ.rapportert).toEqual(['5']);
    cleanup();
    const negativ = medEier(null, { min: '-100' });
    negativ.skriv('-5');
    expect(negativ.rapportert).toEqual(['-5']);
  });

  it('rebuilds the text when the owner sets another amount or null', () => {
    const { felt, skriv, settVerdi } = medEier('1');
    skriv('12,');
    settVerdi('12');
    expect(felt.value).toBe('12,');
    settVerdi('300.75');
    expect(felt.value).toBe('300,75');
    settVerdi(null);
    expect(felt.value).toBe('');
  });

  it('rebuilds a text that is no number when the owner sets a value', () => {
    const { felt, skriv, settVerdi } = medEier('1');
    skriv('abc');
    settVerdi('2');
    expect(felt.value).toBe('2');
  });

  it('keeps a lone minus after clearing a filled field', () => {
    const { felt, skriv, rapportert } = medEier('5');
    skriv('-');
    expect(rapportert).toEqual([null]);
    expect(felt.value).toBe('-');
    skriv('-4');
    expect(rapportert).toEqual([null, '-4']);
  });

  it('is a decimal text field with the shared input class', () => {
    const { felt } = medEier(null, { className: 'w-32', placeholder: '0,00', disabled: true });
    expect(felt.className).toBe('input w-32');
    expect(felt.inputMode).toBe('decimal');
    expect(felt.placeholder).toBe('0,00');
    expect(felt.disabled).toBe(true);
  });
});
