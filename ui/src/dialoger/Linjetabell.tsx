import { Plus, Trash2 } from 'lucide-react';
import type { Desimal } from '../data/verdier';
import { BeloepInput } from '../widgets/BeloepInput';

// The parts a dialog's table of editable lines shares: the heading with its add button and each
// row's remove button.

export function LinjerHode({
  tittel,
  knappetekst = 'Legg til linje',
  onLeggTil,
}: {
  tittel: string;
  knappetekst?: string;
  onLeggTil: () => void;
}) {
  return (
    <div className="linjer-hode">
      <h3>{tittel}</h3>
      <button type="button" className="btn-secondary" onClick={onLeggTil}>
        <Plus size={14} aria-hidden /> {knappetekst}
      </button>
    </div>
  );
}

/** Off while the table holds no more than the lines it must keep. */
export function FjernLinjeKnapp({ disabled, onFjern }: { disabled: boolean; onFjern: () => void }) {
  return (
    <button
      type="button"
      className="ikonknapp"
      title="Fjern linje"
      aria-label="Fjern linje"
      disabled={disabled}
      onClick={onFjern}
    >
      <Trash2 size={14} aria-hidden />
    </button>
  );
}

/** A line's unit, as the line says it ("stk", "t", "timer"); empty is saved as "stk". */
export function EnhetFelt({ verdi, onEndre }: { verdi: string; onEndre: (enhet: string) => void }) {
  return (
    <input
      className="input"
      aria-label="Enhet"
      placeholder="stk"
      value={verdi}
      onChange={(e) => onEndre(e.target.value)}
    />
  );
}

/** A line's discount percent; empty counts as none. */
export function RabattFelt({ verdi, onEndre }: { verdi: Desimal | null; onEndre: (rabatt: Desimal | null) => void }) {
  return <BeloepInput value={verdi} placeholder="0" onChange={onEndre} />;
}
