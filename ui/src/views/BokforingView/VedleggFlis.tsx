import { FileText, Trash2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import { bilagVedlegg } from '../../data/bilagTjeneste';
import type { Vedlegg } from '../../data/vedleggDb';
import { filstorrelseTekst } from './filer';

export interface VedleggFlisProps {
  vedlegg: Vedlegg;
  aapner: boolean;
  onApne: () => void;
  onSlett: () => void;
}

// A picture is previewed only when the core has checked that its bytes are PNG or JPEG.
function useForhandsvisning(v: Vedlegg): string | null {
  const [adresse, settAdresse] = useState<string | null>(null);
  useEffect(() => {
    if (!v.mimeType.startsWith('image/')) return;
    let gjeldende = true;
    bilagVedlegg
      .vis(v.id)
      .then((vis) => {
        if (gjeldende && vis.mimeType !== 'application/pdf') settAdresse(`data:${vis.mimeType};base64,${vis.data}`);
      })
      .catch(() => undefined);
    return () => {
      gjeldende = false;
    };
  }, [v.id, v.mimeType]);
  return adresse;
}

export function VedleggFlis({ vedlegg, aapner, onApne, onSlett }: VedleggFlisProps) {
  const bilde = useForhandsvisning(vedlegg);
  return (
    <div className="vedlegg-flis">
      <button
        type="button"
        className="vedlegg-flis-aapne"
        title="Åpne i Forhåndsvisning / standardapp"
        disabled={aapner}
        onClick={onApne}
      >
        {bilde ? <img src={bilde} alt={vedlegg.filnavn} /> : <FileText size={28} aria-hidden />}
        <span className="vedlegg-flis-navn">{aapner ? 'Åpner...' : vedlegg.filnavn}</span>
        <span className="dempet liten">{filstorrelseTekst(vedlegg.dataLen)}</span>
      </button>
      <button type="button" className="ikonknapp" title="Slett" aria-label="Slett" onClick={onSlett}>
        <Trash2 size={14} aria-hidden />
      </button>
    </div>
  );
}
