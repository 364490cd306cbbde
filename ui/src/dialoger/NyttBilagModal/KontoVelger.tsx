import { Check, ChevronDown } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import type { Konto } from '../../data/kontoDb';
import { filtrerKontoer, MAKS_TREFF } from './kontoSok';

export interface KontoVelgerProps {
  aktiveKonti: Konto[];
  alleKonti: Konto[];
  value: number | null;
  onChange: (kontoId: number | null) => void;
}

/** A searchable account picker: active accounts by default, every account when searching. */
export function KontoVelger({ aktiveKonti, alleKonti, value, onChange }: KontoVelgerProps) {
  const [aapen, settAapen] = useState(false);
  const [sok, settSok] = useState('');
  const rot = useRef<HTMLDivElement>(null);
  const valgt = alleKonti.find((k) => k.id === value) ?? null;
  const treff = useMemo(() => filtrerKontoer(aktiveKonti, alleKonti, value, sok), [aktiveKonti, alleKonti, value, sok]);

  useEffect(() => {
    if (!aapen) return;
    const utenfor = (e: MouseEvent) => {
      if (rot.current && !rot.current.contains(e.target as Node)) lukk();
    };
    document.addEventListener('mousedown', utenfor);
    return () => document.removeEventListener('mousedown', utenfor);
  }, [aapen]);

  function lukk() {
    settAapen(false);
    settSok('');
  }
  function velg(id: number | null) {
    onChange(id);
    lukk();
  }

  return (
    <div className="kontovelger" ref={rot}>
      <div className="kontovelger-felt">
        <input
          className="input"
          value={aapen ? sok : valgt ? `${valgt.nummer} ${valgt.navn}` : ''}
          placeholder={aapen ? 'Søk konto...' : 'Velg konto...'}
          onFocus={() => {
            settAapen(true);
            settSok('');
          }}
          onChange={(e) => {
            settAapen(true);
            settSok(e.target.value);
          }}
          onKeyDown={(e) => {
            // An open list closes first; the dialog hears Escape only when it is shut.
            if (e.key === 'Escape' && aapen) {
              e.preventDefault();
              lukk();
            } else if (e.key === 'ArrowDown') settAapen(true);
            else if (e.key === 'Enter' && aapen) {
              e.preventDefault();
              if (treff[0]) velg(treff[0].id);
            }
          }}
        />
        {/* The field is the picker's one Tab stop; the arrow is for the mouse. */}
        <button
          type="button"
          tabIndex={-1}
          className="kontovelger-knapp"
          title={aapen ? 'Lukk kontovalg' : 'Åpne kontovalg'}
          aria-label={aapen ? 'Lukk kontovalg' : 'Åpne kontovalg'}
          onClick={() => (aapen ? lukk() : settAapen(true))}
        >
          <ChevronDown size={14} aria-hidden />
        </button>
      </div>
      {aapen && (
        <ul className="kontovelger-liste" role="listbox">
          <li
            role="option"
            aria-selected={value === null}
            onMouseDown={(e) => e.preventDefault()}
            onClick={() => velg(null)}
          >
            <span className="dempet">Velg konto...</span>
          </li>
          {treff.map((k) => (
            <li
              key={k.id}
              role="option"
              aria-selected={k.id === value}
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => velg(k.id)}
            >
              <span className="kontovelger-nr">{k.nummer}</span>
              <span className="kontovelger-navn">{k.navn}</span>
              {!k.aktiv && <span className="kontovelger-inaktiv">Inaktiv</span>}
              {k.id === value && <Check size={14} aria-hidden />}
            </li>
          ))}
          {treff.length === 0 && <li className="dempet kontovelger-tom">Ingen kontoer funnet</li>}
          {treff.length >= MAKS_TREFF && <li className="dempet kontovelger-tom">Viser de 80 første treffene</li>}
        </ul>
      )}
    </div>
  );
}
