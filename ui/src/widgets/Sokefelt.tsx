import { Search, X } from 'lucide-react';
import { useEffect, useRef } from 'react';
import './sokefelt.css';

/**
 * A list screen's shortcut as its hints show it. The program runs on Linux, where the key is Ctrl;
 * the field's handler takes Cmd as well.
 */
export function snarvei(tast: 'N' | 'F'): string {
  return `Ctrl+${tast}`;
}

interface SokefeltProps {
  verdi: string;
  plassholder: string;
  onEndre: (verdi: string) => void;
  /**
   * With this, the field takes the list screens' keys while it is shown: Cmd/Ctrl+N calls it and
   * Cmd/Ctrl+F puts the focus in the field, both instead of the browser's own handling.
   */
  onNy?: () => void;
  /** A button that empties the field, shown while it holds text. */
  medTomKnapp?: boolean;
}

/** A list screen's search field. Escape in the field empties it and lets go of the focus. */
export function Sokefelt({ verdi, plassholder, onEndre, onNy, medTomKnapp = false }: SokefeltProps) {
  const felt = useRef<HTMLInputElement>(null);
  const ny = useRef(onNy);
  ny.current = onNy;
  const medTaster = onNy !== undefined;

  useEffect(() => {
    if (!medTaster) return;
    const tast = (e: KeyboardEvent) => {
      if (!(e.ctrlKey || e.metaKey)) return;
      const k = e.key.toLowerCase();
      if (k === 'n') {
        e.preventDefault();
        ny.current?.();
      } else if (k === 'f') {
        e.preventDefault();
        felt.current?.focus();
      }
    };
    window.addEventListener('keydown', tast);
    return () => window.removeEventListener('keydown', tast);
  }, [medTaster]);

  return (
    <div className={medTomKnapp ? 'sokefelt sokefelt--tom-knapp' : 'sokefelt'}>
      <Search size={15} aria-hidden />
      <input
        ref={felt}
        className="input"
        value={verdi}
        placeholder={plassholder}
        onChange={(e) => onEndre(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Escape') {
            onEndre('');
            e.currentTarget.blur();
          }
        }}
      />
      {medTomKnapp && verdi && (
        <button
          type="button"
          className="ikonknapp sok-toem"
          title="Tøm søk"
          aria-label="Tøm søk"
          onClick={() => onEndre('')}
        >
          <X size={14} aria-hidden />
        </button>
      )}
    </div>
  );
}
