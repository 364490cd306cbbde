// The frame of the periodic-posting editors: title, fields, the error of a failed save, "Avbryt"
// and "Lagre"; and the "Beregnet:" figures the core works out while the owner types.
import { useState, type ReactNode } from 'react';
import { AvbrytKnapp, Dialogramme } from '../dialoger/Dialogramme';
import { Felt } from '../dialoger/Felt';
import { Feilboks } from './Feilboks';
import './periodisk.css';
import { useSisteSvar } from './useSisteSvar';
import { AVBRUTT, type Lagring } from './useLagring';

/**
 * Saves after the core's question, when it has one: a stored plan with postings whose change alters
 * what is still to be posted is saved only when the owner says yes.
 */
export async function lagreEtterSporsmaal(
  sporsmaal: () => Promise<string | null>,
  lagre: () => Promise<unknown>,
): Promise<unknown> {
  const tekst = await sporsmaal();
  if (tekst !== null && !window.confirm(tekst)) return AVBRUTT;
  return lagre();
}

/** The core's figures for the fields as they stand; `tom` until the first answer and when asking fails. */
export function useBeregning<T>(beregn: () => Promise<T>, tom: T, avhenger: unknown[]): T {
  const [verdi, settVerdi] = useState<T>(tom);
  // The figures follow the fields named by the caller.
  useSisteSvar(beregn, avhenger, { svar: settVerdi });
  return verdi;
}

export interface PeriodiskEditorProps {
  tittel: string;
  onLukk: () => void;
  lagring: Lagring;
  children: ReactNode;
}

export function PeriodiskEditor({ tittel, onLukk, lagring, children }: PeriodiskEditorProps) {
  return (
    <Dialogramme tittel={tittel} className="periodisk-editor" onLukk={onLukk}>
      <div className="dialog-innhold">
        {children}
        <Feilboks melding={lagring.feil} />
        <div className="dialog-knapper">
          <AvbrytKnapp onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={lagring.lagrer} onClick={() => void lagring.lagre()}>
            {lagring.lagrer ? 'Lagrer...' : 'Lagre'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}

/** A one-line text field of the editors. */
export function TekstFelt(p: { etikett: string; hint?: string; verdi: string; onEndre: (v: string) => void }) {
  return (
    <Felt etikett={p.etikett}>
      <input className="input" value={p.verdi} placeholder={p.hint} onChange={(e) => p.onEndre(e.target.value)} />
    </Felt>
  );
}

/** A date field of the editors (ISO text). */
export function DatoFelt(p: { etikett: string; verdi: string; onEndre: (v: string) => void }) {
  return (
    <Felt etikett={p.etikett}>
      <input type="date" className="input" value={p.verdi} onChange={(e) => p.onEndre(e.target.value)} />
    </Felt>
  );
}

/** A whole-number field of the editors; the text goes to the core as typed, which checks it. */
export function TallFelt(p: {
  etikett: string;
  min: number;
  max: number;
  verdi: string;
  onEndre: (v: string) => void;
}) {
  return (
    <Felt etikett={p.etikett}>
      <input
        type="number"
        className="input"
        min={p.min}
        max={p.max}
        step={1}
        value={p.verdi}
        onChange={(e) => p.onEndre(e.target.value)}
      />
    </Felt>
  );
}

/** The "Aktiv (…)" check box of the editors. */
export function AktivBoks(p: { tekst: string; verdi: boolean; onEndre: (v: boolean) => void }) {
  return (
    <label className="periodisk-avkryssing">
      <input type="checkbox" checked={p.verdi} onChange={(e) => p.onEndre(e.target.checked)} /> {p.tekst}
    </label>
  );
}
