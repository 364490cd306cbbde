import { FileText, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { bilagVedlegg } from '../../data/bilagTjeneste';
import type { Vedlegg } from '../../data/vedleggDb';
import { formater } from '../../widgets/formater';
import { useSisteSvar } from '../../widgets/useSisteSvar';

export interface VedleggFlisProps {
  vedlegg: Vedlegg;
  aapner: boolean;
  onApne: () => void;
  onSlett: () => void;
}

// A picture is previewed only when the core has checked that its bytes are PNG or JPEG.
function useForhandsvisning(v: Vedlegg): string | null {
  const [adresse, settAdresse] = useState<string | null>(null);
  useSisteSvar(v.mimeType.startsWith('image/') ? () => bilagVedlegg.vis(v.id) : null, [v.id, v.mimeType], {
    svar: (vis) => vis.mimeType !== 'application/pdf' && settAdresse(`data:${vis.mimeType};base64,${vis.data}`),
  });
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
        <span className="dempet liten">{formater.bytestorrelse(vedlegg.dataLen)}</span>
      </button>
      <button type="button" className="ikonknapp" title="Slett" aria-label="Slett" onClick={onSlett}>
        <Trash2 size={14} aria-hidden />
      </button>
    </div>
  );
}
