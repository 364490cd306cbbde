import { Upload } from 'lucide-react';
import { useRef } from 'react';
import { erGodtattFil } from '../../widgets/kvitteringsfiler';
import { useFilSlipp } from '../../widgets/useFilSlipp';

/** The big card that takes a click (file chooser) or a drop and hands on the first receipt file. */
export function KvitteringDropSone({ onFil }: { onFil: (fil: File) => void }) {
  const velger = useRef<HTMLInputElement>(null);

  function ta(filer: FileList | null) {
    const fil = Array.from(filer ?? []).find((f) => erGodtattFil(f));
    if (fil) onFil(fil);
  }

  const { over, slippHendelser } = useFilSlipp(ta);

  return (
    <div
      className={over ? 'dropsone dropsone--over' : 'dropsone'}
      role="button"
      tabIndex={0}
      onClick={() => velger.current?.click()}
      onKeyDown={(e) => (e.key === 'Enter' || e.key === ' ') && velger.current?.click()}
      {...slippHendelser}
    >
      <Upload size={22} aria-hidden />
      {over ? (
        <div>
          <strong>Slipp filen her!</strong>
          <p className="dempet">Vi leser av kvitteringen og pre-fyller skjemaet.</p>
        </div>
      ) : (
        <div>
          <strong>Dra kvittering hit eller klikk for å velge</strong> <span className="merke-ocr">Auto-OCR</span>
          <p className="dempet">Vi leser dato, beløp, MVA og leverandør automatisk og fyller ut skjemaet under.</p>
          <p className="dempet">
            Eller <u>klikk for å velge fil</u> · Støtter PNG, JPG, HEIC, WebP og PDF
          </p>
        </div>
      )}
      <input
        ref={velger}
        type="file"
        multiple
        accept="image/*,application/pdf"
        hidden
        data-testid="kvittering-velger"
        onChange={(e) => {
          ta(e.target.files);
          e.target.value = '';
        }}
      />
    </div>
  );
}
