import { AlertTriangle } from 'lucide-react';
import { Merkelapp } from './Kort';

/**
 * A row another program wrote with a value the core cannot read: the "Skadet" pill and the core's
 * words for what is wrong, so the rest of the list stays usable and the row can be mended or deleted.
 */
export function Skadet({ skade }: { skade: string | null | undefined }) {
  if (!skade) return null;
  return (
    <div className="skadet" role="note">
      <Merkelapp ikon={<AlertTriangle size={12} aria-hidden />} tekst="Skadet" farge="rose" />{' '}
      <span className="dempet liten">{skade}</span>
    </div>
  );
}
