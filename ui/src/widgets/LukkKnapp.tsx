import { X } from 'lucide-react';

interface LukkKnappProps {
  onLukk: () => void;
  /** Title and accessible name; dialogs keep the default, smaller boxes name what they close. */
  tittel?: string;
  storrelse?: number;
  disabled?: boolean;
}

/** The cross that closes a dialog or a box. */
export function LukkKnapp({ onLukk, tittel = 'Lukk', storrelse = 18, disabled }: LukkKnappProps) {
  return (
    <button type="button" className="ikonknapp" title={tittel} aria-label={tittel} disabled={disabled} onClick={onLukk}>
      <X size={storrelse} aria-hidden />
    </button>
  );
}
