import { useState } from 'react';
import { useIDag } from './useIDag';

/**
 * A year field that starts at the core's current year plus `forskyvning`. Only a whole number
 * typed in it becomes the year; anything else keeps the last year.
 */
export function useAarFelt(forskyvning = 0) {
  const [aarTekst, setAarTekst] = useState('');
  const [aar, setAar] = useState<number | null>(null);

  function endreAar(tekst: string) {
    setAarTekst(tekst);
    if (/^\d+$/.test(tekst.trim())) setAar(Number(tekst));
  }

  useIDag((iDag) => endreAar(String(Number(iDag.slice(0, 4)) + forskyvning)));
  return { aarTekst, aar, endreAar };
}
