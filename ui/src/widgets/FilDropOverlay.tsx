import { Upload } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { erGodtattFil, GODTATTE_FILTYPER } from './kvitteringsfiler';
import './fildrop.css';

interface Props {
  onDrop: (filer: File[]) => void;
  deaktivert?: boolean;
  godtatteTyper?: readonly string[];
}

const harFiler = (e: DragEvent) => Array.from(e.dataTransfer?.types ?? []).includes('Files');

/** Covers the window while files are dragged over it and hands the accepted ones on. */
export function FilDropOverlay({ onDrop, deaktivert = false, godtatteTyper = GODTATTE_FILTYPER }: Props) {
  const [synlig, settSynlig] = useState(false);
  const [antall, settAntall] = useState<number | null>(null);
  const dybde = useRef(0);
  const onDropRef = useRef(onDrop);
  onDropRef.current = onDrop;

  useEffect(() => {
    if (deaktivert) return;
    const nullstill = () => {
      dybde.current = 0;
      settSynlig(false);
    };
    // Enter and leave fire for every element crossed, so the overlay counts them.
    const inn = (e: DragEvent) => {
      if (!harFiler(e)) return;
      e.preventDefault();
      dybde.current += 1;
      if (dybde.current === 1) {
        const filer = Array.from(e.dataTransfer?.items ?? []).filter((i) => i.kind === 'file').length;
        settAntall(filer > 0 ? filer : null);
        settSynlig(true);
      }
    };
    const over = (e: DragEvent) => {
      if (harFiler(e)) e.preventDefault();
    };
    const ut = () => {
      dybde.current = Math.max(0, dybde.current - 1);
      if (dybde.current === 0) settSynlig(false);
    };
    const slipp = (e: DragEvent) => {
      if (!harFiler(e)) return;
      e.preventDefault();
      nullstill();
      const godtatte = Array.from(e.dataTransfer?.files ?? []).filter((f) => erGodtattFil(f, godtatteTyper));
      if (godtatte.length > 0) onDropRef.current(godtatte);
    };
    document.addEventListener('dragenter', inn);
    document.addEventListener('dragover', over);
    document.addEventListener('dragleave', ut);
    document.addEventListener('drop', slipp);
    document.addEventListener('dragend', nullstill);
    window.addEventListener('blur', nullstill);
    return () => {
      document.removeEventListener('dragenter', inn);
      document.removeEventListener('dragover', over);
      document.removeEventListener('dragleave', ut);
      document.removeEventListener('drop', slipp);
      document.removeEventListener('dragend', nullstill);
      window.removeEventListener('blur', nullstill);
      nullstill();
    };
  }, [deaktivert, godtatteTyper]);

  if (!synlig || deaktivert) return null;
  const hva = antall === null ? 'kvitteringene' : antall === 1 ? 'kvitteringen' : `${antall} kvitteringene`;
  return (
    <div className="fildrop" aria-live="polite">
      <div className="fildrop-boks">
        <Upload size={40} aria-hidden />
        <p className="fildrop-tittel">{`Slipp ${hva} her`}</p>
        <p>Vi leser dato, beløp og leverandør automatisk og lager bilag-utkast.</p>
        <p className="fildrop-typer">Støtter PNG, JPG, HEIC, WebP og PDF</p>
      </div>
    </div>
  );
}
