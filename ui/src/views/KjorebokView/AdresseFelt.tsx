// An address field that offers stored addresses and the map service's suggestions while the
// owner types: asked 250 ms after the last change, the list closed 150 ms after the field is left
// so that a click on a suggestion still lands.
import { useEffect, useRef, useState } from 'react';
import { kart } from '../../data/kjorebok';

export const FORSINKELSE_MS = 250;
export const LUKK_ETTER_MS = 150;

export interface AdresseFeltProps {
  value: string;
  onChange: (verdi: string) => void;
  placeholder?: string;
}

export function AdresseFelt({ value, onChange, placeholder }: AdresseFeltProps) {
  const [forslag, settForslag] = useState<string[]>([]);
  const [aapen, settAapen] = useState(false);
  const [beroert, settBeroert] = useState(false);
  const lukking = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => {
    if (!beroert) return;
    const tekst = value.trim();
    if ([...tekst].length < 2) {
      settForslag([]);
      return;
    }
    // A newer change cancels the wait, or gives up the look-up under way (freeing its connection
    // to the program), and an answer that still comes is dropped.
    let gjeldende = true;
    const avbryt = new AbortController();
    const tidtaker = setTimeout(() => {
      kart.adresseforslag(tekst, avbryt.signal).then(
        (liste) => gjeldende && settForslag(liste),
        () => gjeldende && settForslag([]),
      );
    }, FORSINKELSE_MS);
    return () => {
      gjeldende = false;
      clearTimeout(tidtaker);
      avbryt.abort();
    };
  }, [value, beroert]);

  useEffect(() => () => clearTimeout(lukking.current), []);

  return (
    <div className="adressefelt">
      <input
        className="input"
        value={value}
        placeholder={placeholder}
        autoComplete="off"
        onFocus={() => {
          clearTimeout(lukking.current);
          settBeroert(true);
          settAapen(true);
        }}
        onBlur={() => {
          lukking.current = setTimeout(() => settAapen(false), LUKK_ETTER_MS);
        }}
        onChange={(e) => {
          onChange(e.target.value);
          settAapen(true);
        }}
      />
      {aapen && forslag.length > 0 && (
        <ul className="adressefelt-forslag" role="listbox">
          {forslag.map((f) => (
            <li
              key={f}
              role="option"
              aria-selected={false}
              onMouseDown={(e) => {
                e.preventDefault();
                onChange(f);
                settAapen(false);
              }}
            >
              {f}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
