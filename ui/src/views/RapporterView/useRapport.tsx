import { useLasting, type Lasting } from '../../widgets/useSisteSvar';

export type { Lasting };

/** Loads a report for the year; a reply to an earlier year is dropped when a later one is under way. */
export function useRapport<T>(aar: number | null, hent: (aar: number) => Promise<T>): Lasting<T> {
  return useLasting(aar === null ? null : () => hent(aar), [aar, hent]);
}

/** "Laster..." or the failure, in the tab; null once the figures are there. */
export function LastingStatus({ lasting }: { lasting: Lasting<unknown> }) {
  if (lasting.status === 'laster') return <div className="card rapport-kort">Laster...</div>;
  if (lasting.status === 'feil')
    return (
      <div role="alert" className="card rapport-kort rapport-feil">
        Feil: {lasting.melding}
      </div>
    );
  return null;
}
