import type { NyttBilagModalProps } from '../dialogProps';
import { PlassholderDialog } from '../PlassholderDialog';

export default function NyttBilagModal({ initialFil, batchInfo, onHoppOver, onTilbake, onLukk }: NyttBilagModalProps) {
  return (
    <PlassholderDialog tittel="Nytt bilag" onLukk={onLukk}>
      {batchInfo && <p>{`Kvittering ${batchInfo.gjeldende} av ${batchInfo.totalt}`}</p>}
      {initialFil && <p className="filnavn">{initialFil.name}</p>}
      {(onTilbake || onHoppOver) && (
        <div className="dialog-knapper">
          {onTilbake && (
            <button type="button" className="btn-secondary" onClick={onTilbake}>
              ← Tilbake
            </button>
          )}
          {onHoppOver && (
            <button type="button" className="btn-secondary" onClick={onHoppOver}>
              Hopp over →
            </button>
          )}
        </div>
      )}
    </PlassholderDialog>
  );
}
