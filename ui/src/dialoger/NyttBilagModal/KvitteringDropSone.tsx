import { Upload } from 'lucide-react';
import { useRef, useState } from 'react';
import { erGodtattFil } from '../../widgets/kvitteringsfiler';

/** The big card that takes a click (file chooser) or a drop and hands on the first receipt file. */
export function KvitteringDropSone({ onFil }: { onFil: (fil: File) => void }) {
  const [over, settOver] = useState(0);
  const velger = useRef<HTMLInputElement>(null);

  function ta(filer: FileList | null) {
    const fil = Array.from(filer ?? []).find((f) => erGodtattFil(f));
    if (fil) onFil(fil);
  }

  return (
    <div
      className={over > 0 ? 'dropsone dropsone--over' : 'dropsone'}
      role="button"
      tabIndex={0}
      onClick={() => velger.current?.click()}
      onKeyDown={(e) => (e.key === 'Enter' || e.key === ' ') && velger.current?.click()}
      onDragEnter={(e) => {
        e.preventDefault();
        e.stopPropagation();
        settOver((n) => n + 1);
      }}
      onDragOver={(e) => {
        e.preventDefault();
        e.stopPropagation();
      }}
      onDragLeave={(e) => {
        e.stopPropagation();
        settOver((n) => Math.max(0, n - 1));
      }}
      onDrop={(e) => {
        e.preventDefault();
        e.stopPropagation();
        settOver(0);
        ta(e.dataTransfer.files);
      }}
    >
      <Upload size={22} aria-hidden />
      {over > 0 ? (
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
