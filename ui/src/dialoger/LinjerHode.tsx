import { Plus } from 'lucide-react';

/** The heading over a dialog's table of lines, with the button that adds one. */
export function LinjerHode({ tittel, onLeggTil }: { tittel: string; onLeggTil: () => void }) {
  return (
    <div className="linjer-hode">
      <h3>{tittel}</h3>
      <button type="button" className="btn-secondary" onClick={onLeggTil}>
        <Plus size={14} aria-hidden /> Legg til linje
      </button>
    </div>
  );
}
