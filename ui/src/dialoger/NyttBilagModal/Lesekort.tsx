// What the receipt reader is doing while it reads, and the way out of it: the owner can stop it at
// any time and type the voucher, which the form has let them do all along.
import type { Lesefremdrift } from '../../data/kvitteringer';
import type { Kvitteringslesing } from './useKvitteringslesing';

/** The step the core reports, in the owner's words. */
export function lesesteg(f: Lesefremdrift | null): string {
  if (!f || f.steg === 'venter') return 'Venter på tur …';
  if (f.steg === 'pdf-tekst') return 'Henter teksten i PDF-en …';
  if (f.steg === 'ocr')
    return f.sider > 1
      ? `Tolker bildet, side ${f.side} av ${f.sider} (${f.prosent} %) …`
      : `Tolker bildet (${f.prosent} %) …`;
  return 'Trekker ut beløp, MVA, dato og leverandør …';
}

export function Lesekort({ lesing }: { lesing: Kvitteringslesing }) {
  return (
    <div className="skanner" aria-live="polite">
      <strong>Leser kvitteringen</strong>
      <span className="dempet" data-testid="lesesteg">
        {lesesteg(lesing.fremdrift)}
      </span>
      <button type="button" className="btn-secondary" onClick={lesing.stopp}>
        Stopp og fyll ut selv
      </button>
    </div>
  );
}
