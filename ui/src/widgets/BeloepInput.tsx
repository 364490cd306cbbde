import { useEffect, useState, type ChangeEvent } from 'react';
import { tilKanonisk, type Desimal } from './desimal';
import { normaliserInputTall } from './normaliserTall';

export interface BeloepInputProps {
  value: Desimal | null;
  onChange: (verdi: Desimal | null) => void;
  placeholder?: string;
  className?: string;
  disabled?: boolean;
  min?: Desimal;
}

const visningstekst = (verdi: Desimal | null) => (verdi === null ? '' : verdi.replace('.', ','));
const tolket = (tekst: string) => normaliserInputTall(tekst.replace(/\s+/g, ''));

/** The amount the typed text stands for, with an empty text counting as 0. */
function beloepAvTekst(tekst: string): Desimal | null {
  const normalisert = tolket(tekst);
  return normalisert === '' ? '0' : tilKanonisk(normalisert);
}

/** The amount field of every form: keeps what the owner typed ("12,") while reporting the decimal. */
export function BeloepInput({ value, onChange, placeholder, className, disabled, min }: BeloepInputProps) {
  const [tekst, settTekst] = useState(() => visningstekst(value));

  useEffect(() => {
    settTekst((naa) => {
      // A lone "-" is the start of a negative amount: it reports null and must survive the echo.
      if (value === null) return ['', '-'].includes(tolket(naa)) ? naa : '';
      return beloepAvTekst(naa) === tilKanonisk(value) ? naa : visningstekst(value);
    });
  }, [value]);

  const ikkeNegativ = min !== undefined && !(tilKanonisk(min) ?? '').startsWith('-');

  function endret(e: ChangeEvent<HTMLInputElement>) {
    const skrevet = ikkeNegativ ? e.target.value.split('-').join('') : e.target.value;
    settTekst(skrevet);
    const normalisert = tolket(skrevet);
    if (normalisert === '' || normalisert === '-') {
      onChange(null);
      return;
    }
    const verdi = tilKanonisk(normalisert);
    if (verdi !== null) onChange(verdi);
  }

  return (
    <input
      type="text"
      inputMode="decimal"
      className={className ? `input ${className}` : 'input'}
      style={{ textAlign: 'right', fontVariantNumeric: 'tabular-nums' }}
      value={tekst}
      placeholder={placeholder}
      disabled={disabled}
      onChange={endret}
    />
  );
}
