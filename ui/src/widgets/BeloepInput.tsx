import { useEffect, useId, useState, type ChangeEvent } from 'react';
import { tilKanonisk, type Desimal } from './desimal';
import { erPaabegynt, normaliserInputTall } from './normaliserTall';
import { useMeldUgyldigFelt } from './ugyldigeFelt';

export interface BeloepInputProps {
  value: Desimal | null;
  onChange: (verdi: Desimal | null) => void;
  placeholder?: string;
  className?: string;
  disabled?: boolean;
  min?: Desimal;
}

export const UGYLDIG_BELOEP = 'Ikke et gyldig beløp. Skriv for eksempel 1 250,50.';

const visningstekst = (verdi: Desimal | null) => (verdi === null ? '' : verdi.replace('.', ','));
const utenBlanke = (tekst: string) => tekst.replace(/\s+/g, '');

/** What the typed text stands for: an amount, nothing yet (empty or just begun), or not an amount. */
export function lesBeloep(tekst: string): { type: 'beloep'; verdi: Desimal } | { type: 'tomt' } | { type: 'ugyldig' } {
  const skrevet = utenBlanke(tekst);
  if (erPaabegynt(skrevet)) return { type: 'tomt' };
  const normalisert = normaliserInputTall(skrevet);
  const verdi = normalisert === null ? null : tilKanonisk(normalisert);
  return verdi === null ? { type: 'ugyldig' } : { type: 'beloep', verdi };
}

/**
 * The amount field of every form: keeps what the owner typed ("12,") while reporting the decimal.
 * A text that is no amount is marked at the field, reports null and tells the surrounding dialog,
 * which refuses to save while any such field is left.
 */
export function BeloepInput({ value, onChange, placeholder, className, disabled, min }: BeloepInputProps) {
  const [tekst, settTekst] = useState(() => visningstekst(value));
  const ugyldig = lesBeloep(tekst).type === 'ugyldig';
  const meld = useMeldUgyldigFelt();
  const id = useId();

  useEffect(() => {
    settTekst((naa) => {
      const lest = lesBeloep(naa);
      // A begun or a wrong text reports null and must survive the echo.
      if (value === null) return lest.type === 'beloep' ? '' : naa;
      return lest.type === 'beloep' && lest.verdi === tilKanonisk(value) ? naa : visningstekst(value);
    });
  }, [value]);

  useEffect(() => {
    meld?.(id, ugyldig);
  }, [meld, id, ugyldig]);
  useEffect(() => () => meld?.(id, false), [meld, id]);

  const ikkeNegativ = min !== undefined && !(tilKanonisk(min) ?? '').startsWith('-');

  function endret(e: ChangeEvent<HTMLInputElement>) {
    const skrevet = ikkeNegativ ? e.target.value.split('-').join('') : e.target.value;
    settTekst(skrevet);
    const lest = lesBeloep(skrevet);
    onChange(lest.type === 'beloep' ? lest.verdi : null);
  }

  const klasser = ['input', className, ugyldig && 'input--ugyldig'].filter(Boolean).join(' ');
  return (
    <input
      type="text"
      inputMode="decimal"
      className={klasser}
      style={{ textAlign: 'right', fontVariantNumeric: 'tabular-nums' }}
      value={tekst}
      placeholder={placeholder}
      disabled={disabled}
      aria-invalid={ugyldig || undefined}
      title={ugyldig ? UGYLDIG_BELOEP : undefined}
      onChange={endret}
    />
  );
}
