import { useState } from 'react';
import { bilagDb, type Aarsrom } from '../data/bilagDb';
import { useSisteSvar } from './useSisteSvar';

export interface AarFeltTilstand {
  aarTekst: string;
  /** The year last typed whole and within the range; null until the core has answered. */
  aar: number | null;
  endreAar: (tekst: string) => void;
  rom: Aarsrom | null;
  /** Why the books' years could not be read; the screen shows it in place of its figures. */
  feil: string | null;
}

/** Where the year starts: the core's current year moved by `forskyvning`, or a year the screen had. */
export interface Startaar {
  forskyvning?: number;
  aar?: number;
}

const innenfor = (aar: number, rom: Aarsrom) => Math.min(Math.max(aar, rom.forste), rom.siste);

/** The year a text names when it is four digits within the range, else null. */
function aarFra(tekst: string, rom: Aarsrom): number | null {
  const t = tekst.trim();
  if (!/^\d{4}$/.test(t)) return null;
  const n = Number(t);
  return n >= rom.forste && n <= rom.siste ? n : null;
}

/**
 * A year kept within the books' first year and next year, starting where `start` says. Only four
 * digits inside that range become the year, so typing "202" on the way to "2025" asks the core
 * nothing; anything else keeps the last year.
 */
export function useAarFelt(start: Startaar = {}): AarFeltTilstand {
  const [rom, settRom] = useState<Aarsrom | null>(null);
  const [aarTekst, settAarTekst] = useState(start.aar === undefined ? '' : String(start.aar));
  const [aar, settAar] = useState<number | null>(start.aar ?? null);
  const [feil, settFeil] = useState<string | null>(null);

  useSisteSvar(() => bilagDb.aarsrom(), [], {
    svar: (r) => {
      settRom(r);
      const forste = innenfor(start.aar ?? r.iAar + (start.forskyvning ?? 0), r);
      settAarTekst(String(forste));
      settAar(forste);
    },
    feil: settFeil,
  });

  function endreAar(tekst: string) {
    settAarTekst(tekst);
    const n = rom && aarFra(tekst, rom);
    if (n) settAar(n);
  }

  return { aarTekst, aar, endreAar, rom, feil };
}

interface AarFeltProps {
  felt: AarFeltTilstand;
  className?: string;
  'aria-label'?: string;
}

/** The one year input of every screen: a number field bounded by the books' years. */
export function AarFelt({ felt, className, 'aria-label': ariaLabel }: AarFeltProps) {
  const { rom, aarTekst } = felt;
  // Said once the text is as long as a year, not while the first digits are typed.
  const utenfor = rom !== null && aarTekst.trim().length >= 4 && aarFra(aarTekst, rom) === null;
  return (
    <>
      <input
        className={className ? `input ${className}` : 'input'}
        type="number"
        inputMode="numeric"
        aria-label={ariaLabel}
        min={rom?.forste}
        max={rom?.siste}
        value={aarTekst}
        onChange={(e) => felt.endreAar(e.target.value)}
        aria-invalid={utenfor || undefined}
      />
      {utenfor && <span className="aar-hint">{`Oppgi et år fra ${rom.forste} til ${rom.siste}.`}</span>}
    </>
  );
}
