import { Eye, EyeOff, Lock } from 'lucide-react';
import { useEffect, useState } from 'react';
import { konfigurasjonDb, type Konfigurasjon } from '../../data/konfigurasjonDb';
import { hentTabeller, type SeksjonsPreset } from '../../data/regler';
import { SEKSJONSKATALOG, vekslet } from './seksjonskatalog';
import { feiltekst } from '../../widgets/feiltekst';

interface Props {
  konfigurasjon: Konfigurasjon;
  onKonfigurasjon: (endret: Partial<Konfigurasjon>) => void;
  onLagret: () => void;
}

const HURTIGVALG = ['frilanser', 'standard', 'komplett'];

/** The sidebar's sections: quick presets and one toggle per catalogue entry, each written at once. */
export function SeksjonsVelger({ konfigurasjon, onKonfigurasjon, onLagret }: Props) {
  const [presets, settPresets] = useState<SeksjonsPreset[]>([]);
  const [feil, settFeil] = useState<string | null>(null);
  const synlige = konfigurasjon.synligeSeksjoner;

  useEffect(() => {
    hentTabeller().then(
      (t) => settPresets(HURTIGVALG.flatMap((n) => t.presets.filter((p) => p.noekkel === n))),
      () => settPresets([]),
    );
  }, []);

  async function skriv(liste: string[]) {
    settFeil(null);
    try {
      await konfigurasjonDb.oppdaterSynligeSeksjoner(konfigurasjon.id, liste);
      onKonfigurasjon({ synligeSeksjoner: liste });
      onLagret();
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  return (
    <div className="seksjonsvelger">
      <p>Hurtigvalg:</p>
      <div className="innstillinger-knapperad">
        {presets.map((p) => (
          <button
            key={p.noekkel}
            type="button"
            className="btn-secondary hurtigvalg"
            onClick={() => skriv([...p.seksjoner])}
          >
            <span>{p.navn}</span>
            <span className="dempet">{`${p.seksjoner.length} seksjoner`}</span>
          </button>
        ))}
      </div>
      <p>Eller velg individuelt:</p>
      <div className="seksjonskatalog">
        {SEKSJONSKATALOG.map((s) => {
          const vist = s.alltid || synlige.includes(s.id);
          return (
            <button
              key={s.id}
              type="button"
              className={vist ? 'katalogvalg katalogvalg--vist' : 'katalogvalg'}
              data-katalog={s.id}
              aria-pressed={vist}
              disabled={s.alltid}
              onClick={() => skriv(vekslet(synlige, s.id))}
            >
              {vist ? <Eye size={16} aria-hidden /> : <EyeOff size={16} aria-hidden />}
              <span className="katalogvalg-tekst">
                <span className="katalogvalg-navn">
                  {s.navn}
                  {s.alltid && <Lock size={12} aria-label="vises alltid" />}
                </span>
                <span className="dempet">{s.beskrivelse}</span>
              </span>
            </button>
          );
        })}
      </div>
      {feil && <p className="innstillinger-feiltekst" role="alert">{`Feil: ${feil}`}</p>}
    </div>
  );
}
