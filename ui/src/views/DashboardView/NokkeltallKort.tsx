import type { ReactNode } from 'react';

export type Nokkelfarge = 'blaa' | 'groenn' | 'oransje' | 'roed' | 'graa';

export interface Endringslinje {
  tekst: string;
  farge: 'groenn' | 'roed' | 'graa';
}

/** One key-figure tile of the start screen. */
export function NokkeltallKort({
  tittel,
  verdi,
  ikon,
  farge,
  endring,
}: {
  tittel: string;
  verdi: string;
  ikon: ReactNode;
  farge: Nokkelfarge;
  endring?: Endringslinje;
}) {
  return (
    <div className={`card nokkeltall nokkeltall--${farge}`} data-testid="nokkeltall">
      <div className="nokkeltall-hode">
        <span className="dempet liten">{tittel}</span>
        <span className="nokkeltall-ikon">{ikon}</span>
      </div>
      <div className="nokkeltall-verdi">{verdi}</div>
      {endring && <div className={`liten endring endring--${endring.farge}`}>{endring.tekst}</div>}
    </div>
  );
}
