// A list of an import's messages: the heading, the first few as "• text", then how many more.
import './import.css';

interface MeldingslisteProps {
  tittel: string;
  meldinger: string[];
  /** How many are shown before the rest are counted. */
  antall: number;
  /** The count's wording: "... og 3 flere" or "… og 3 til". */
  rest: (antall: number) => string;
  klasse?: string;
  testId?: string;
}

export function Meldingsliste({ tittel, meldinger, antall, rest, klasse, testId }: MeldingslisteProps) {
  if (meldinger.length === 0) return null;
  return (
    <div className={['meldingsliste', klasse].filter(Boolean).join(' ')} data-testid={testId}>
      <strong>{tittel}</strong>
      <ul>
        {meldinger.slice(0, antall).map((m, i) => (
          <li key={i}>• {m}</li>
        ))}
      </ul>
      {meldinger.length > antall && <div className="dempet">{rest(meldinger.length - antall)}</div>}
    </div>
  );
}
