import { Archive, CheckCircle2, PauseCircle } from 'lucide-react';
import type { Prosjektstatus } from '../../data/prosjektDb';

/** A project's status as its icon and label. */
export function ProsjektStatus({ status, tekst }: { status: Prosjektstatus; tekst: string }) {
  const Ikon = status === 'pauset' ? PauseCircle : status === 'arkivert' ? Archive : CheckCircle2;
  return (
    <span className={`prosjekt-status prosjekt-status--${status}`}>
      <Ikon size={14} aria-hidden /> {tekst}
    </span>
  );
}
