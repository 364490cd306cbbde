import { useState } from 'react';
import { saldoberegner, type IbAvvik } from '../data/saldoberegner';
import { useSisteSvar } from './useSisteSvar';
import './ibAvvik.css';

/**
 * The year's typed opening balances that differ from what the year before closed with. The figures
 * of every screen and file build on the carried ones; the typed ones are shown here beside them.
 * `oppdatert` asks again when the screen has read the books anew.
 */
export function IbAvvikVarsel({ aar, oppdatert }: { aar: number; oppdatert?: unknown }) {
  const [avvik, settAvvik] = useState<IbAvvik[]>([]);
  useSisteSvar(() => saldoberegner.ibAvvik(aar), [aar, oppdatert], { svar: settAvvik });
  if (avvik.length === 0) return null;
  return (
    <div className="card ib-avvik" role="status" data-testid="ib-avvik">
      <strong>{`Inngående saldo for ${aar} lagt inn for hånd avviker fra ${aar - 1} sin utgående saldo`}</strong>
      <ul>
        {avvik.map((a) => (
          <li key={a.kontonummer}>{a.melding}</li>
        ))}
      </ul>
    </div>
  );
}
