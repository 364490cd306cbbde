import { Eye, EyeOff, Lock } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { konfigurasjonDb, type Konfigurasjon } from '../../data/konfigurasjonDb';
import { hentTabeller, type SeksjonsPreset } from '../../data/regler';
import { SEKSJONSKATALOG, vekslet } from './seksjonskatalog';
import { feiltekst } from '../../data/feiltekst';
import { formater } from '../../widgets/formater';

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

  // Clicks come faster than the core answers: each one changes the list as the owner last left it,
  // not the one the screen last got back, and the writes go in click order so the last one holds all.
  const sisteListe = useRef(synlige);
  const lagretListe = useRef(synlige);
  const ventende = useRef(0);
  const koe = useRef<Promise<void>>(Promise.resolve());
  if (ventende.current === 0) sisteListe.current = lagretListe.current = synlige;

  function skriv(endre: (liste: string[]) => string[]) {
    const liste = endre(sisteListe.current);
    sisteListe.current = liste;
    ventende.current += 1;
    settFeil(null);
    onKonfigurasjon({ synligeSeksjoner: liste });
    koe.current = koe.current.then(async () => {
      try {
        await konfigurasjonDb.oppdaterSynligeSeksjoner(konfigurasjon.id, liste);
        lagretListe.current = liste;
        onLagret();
      } catch (e) {
        settFeil(feiltekst(e));
        // The last write failed: the toggles show what is stored, not what was asked for.
        if (ventende.current === 1) {
          sisteListe.current = lagretListe.current;
          onKonfigurasjon({ synligeSeksjoner: lagretListe.current });
        }
      } finally {
        ventende.current -= 1;
      }
    });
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
            onClick={() => skriv(() => [...p.seksjoner])}
          >
            <span>{p.navn}</span>
            <span className="dempet">{formater.antallAv(p.seksjoner.length, 'seksjon', 'seksjoner')}</span>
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
              onClick={() => skriv((liste) => vekslet(liste, s.id))}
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
