import type { ReactNode } from 'react';
import { LukkKnapp } from '../widgets/LukkKnapp';
import { Dialogramme } from './Dialogramme';

/** Stands in for a dialog that is not in this version yet; it only closes. */
export function PlassholderDialog({
  tittel,
  children,
  onLukk,
}: {
  tittel: string;
  children?: ReactNode;
  onLukk: () => void;
}) {
  return (
    <Dialogramme etikett={tittel} onLukk={onLukk}>
      <header className="dialog-hode">
        <h2>{tittel}</h2>
        <LukkKnapp onLukk={onLukk} />
      </header>
      <div className="dialog-innhold">
        {children}
        <p className="dempet">Denne dialogen er ikke tilgjengelig i denne versjonen enda.</p>
      </div>
    </Dialogramme>
  );
}
