import type { KorruptVedlegg } from '../data/oppstart';

export function VedleggBanner({ korrupte, onSeDetaljer }: { korrupte: KorruptVedlegg[]; onSeDetaljer: () => void }) {
  const tittel = korrupte.length === 1 ? '1 korrupt vedlegg oppdaget' : `${korrupte.length} korrupte vedlegg oppdaget`;
  return (
    <div className="vedlegg-banner" role="alert">
      <span className="vedlegg-banner-ikon" aria-hidden>
        ⚠️
      </span>
      <div className="vedlegg-banner-tekst">
        <strong>{tittel}</strong>
        <p>
          Sjekksum mismatch — filene kan ha blitt ødelagt. Last opp på nytt hvis du har originalen. Lov-pålagt 5-års
          oppbevaring.
        </p>
      </div>
      <button type="button" className="btn-secondary" onClick={onSeDetaljer}>
        Se detaljer
      </button>
    </div>
  );
}
