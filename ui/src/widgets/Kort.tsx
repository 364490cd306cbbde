import { Trash2 } from 'lucide-react';
import type { ReactNode } from 'react';
import { tilDato } from './formater';
import './kort.css';

export type Farge = 'blue' | 'emerald' | 'rose' | 'amber' | 'purple' | 'neutral';

const MAANEDER = ['JAN', 'FEB', 'MAR', 'APR', 'MAI', 'JUN', 'JUL', 'AUG', 'SEP', 'OKT', 'NOV', 'DES'];

export function DatoFlis({ dato, farge = 'neutral' }: { dato: string | Date; farge?: Farge }) {
  const d = tilDato(dato);
  const gyldig = !Number.isNaN(d.getTime());
  return (
    <div className={`flis flis--${farge}`}>
      <span className="flis-dag">{gyldig ? d.getDate() : ''}</span>
      <span className="flis-maaned">{MAANEDER[d.getMonth()] ?? '—'}</span>
      <span className="flis-aar">{gyldig ? d.getFullYear() : ''}</span>
    </div>
  );
}

export function IkonFlis({ ikon, farge = 'neutral' }: { ikon: ReactNode; farge?: Farge }) {
  return <div className={`flis flis--${farge}`}>{ikon}</div>;
}

export function Merkelapp({ ikon, tekst, farge = 'neutral' }: { ikon?: ReactNode; tekst: ReactNode; farge?: Farge }) {
  return (
    <span className={`merkelapp merkelapp--${farge}`}>
      {ikon}
      {tekst}
    </span>
  );
}

export function ListeKort({ children, onClick }: { children: ReactNode; onClick?: () => void }) {
  return (
    <div className={onClick ? 'liste-kort liste-kort--klikkbar' : 'liste-kort'} onClick={onClick}>
      {children}
    </div>
  );
}

/** A delete button inside a clickable list card; its click does not also open the card. */
/** With `sperretFordi` the button is shown disabled, the reason as its title. */
export function KortSlettKnapp({
  tittel,
  onSlett,
  className,
  sperretFordi,
}: {
  tittel: string;
  onSlett: () => void;
  className?: string;
  sperretFordi?: string;
}) {
  return (
    <button
      type="button"
      className={className ? `ikonknapp ${className}` : 'ikonknapp'}
      title={sperretFordi ?? tittel}
      aria-label={tittel}
      disabled={sperretFordi !== undefined}
      onClick={(e) => {
        e.stopPropagation();
        onSlett();
      }}
    >
      <Trash2 size={16} aria-hidden />
    </button>
  );
}
