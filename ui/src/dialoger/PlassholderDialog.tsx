import type { ReactNode } from 'react';
import { LukkKnapp } from '../widgets/LukkKnapp';
import './dialog.css';

/** Stands in for a dialog that is not in this version yet; it only closes. */
export function PlassholderDialog({ tittel, children, onLukk }: { tittel: string; children?: ReactNode; onLukk: () => void }) {
  return (
    <div className="dialog-bakgrunn">
      <div className="card dialog" role="dialog" aria-label={tittel}>
        <header className="dialog-hode">
          <h2>{tittel}</h2>
          <LukkKnapp onLukk={onLukk} />
        </header>
        <div className="dialog-innhold">
          {children}
          <p className="dempet">Denne dialogen er ikke tilgjengelig i denne versjonen ennå.</p>
        </div>
      </div>
    </div>
  );
}
