import { useEffect, useState } from 'react';

export type Lasting<T> = { status: 'laster' } | { status: 'ferdig'; data: T } | { status: 'feil'; melding: string };

/** Loads a report for the year; a reply to an earlier year is dropped when a later one is under way. */
export function useRapport<T>(aar: number | null, hent: (aar: number) => Promise<T>): Lasting<T> {
  const [lasting, setLasting] = useState<Lasting<T>>({ status: 'laster' });
  useEffect(() => {
    if (aar === null) return;
    let gjeldende = true;
    setLasting({ status: 'laster' });
    hent(aar).then(
      (data) => gjeldende && setLasting({ status: 'ferdig', data }),
      (e) => gjeldende && setLasting({ status: 'feil', melding: e instanceof Error ? e.message : String(e) }),
    );
    return () => {
      gjeldende = false;
    };
  }, [aar, hent]);
  return lasting;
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
