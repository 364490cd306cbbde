import { Check, Lock } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { konfigurasjonDb, type Konfigurasjon } from '../../data/konfigurasjonDb';
import { hentTabeller, type BransjeInfo } from '../../data/regler';
import { SEKSJONER } from '../../shell/seksjoner';
import { useLagring } from '../../widgets/useLagring';

interface Props {
  konfigurasjon: Konfigurasjon;
  onKonfigurasjon: (endret: Partial<Konfigurasjon>) => void;
  onLagret: () => void;
}

const ANVENDT_MS = 2500;

/** The owner's trade: only the mark, or the mark with its section preset after a preview. */
export function BransjeVelger({ konfigurasjon, onKonfigurasjon, onLagret }: Props) {
  const lagret = konfigurasjon.bransje || 'annet';
  const [bransjer, settBransjer] = useState<BransjeInfo[]>([]);
  const [valgt, settValgt] = useState(lagret);
  const [forhaandsvis, settForhaandsvis] = useState(false);
  const [anvendt, settAnvendt] = useState(false);
  const { feil, lagrer, lagre } = useLagring(
    async (medSeksjoner: boolean) => {
      await konfigurasjonDb.settBransje(konfigurasjon.id, valgt, medSeksjoner);
      const fersk = medSeksjoner ? await konfigurasjonDb.hent() : null;
      onKonfigurasjon({ bransje: valgt, ...(fersk ? { synligeSeksjoner: fersk.synligeSeksjoner } : {}) });
      settForhaandsvis(false);
      if (medSeksjoner) {
        settAnvendt(true);
        tidtaker.current = setTimeout(() => settAnvendt(false), ANVENDT_MS);
      }
    },
    onLagret,
    { blir: true },
  );
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => {
    hentTabeller().then(
      (t) => settBransjer(t.bransjer),
      () => settBransjer([]),
    );
    return () => clearTimeout(tidtaker.current);
  }, []);

  const info = bransjer.find((b) => b.noekkel === valgt);
  const synlige = konfigurasjon.synligeSeksjoner;

  function forhaandsvisning(b: BransjeInfo) {
    const skjules = synlige.filter((id) => !b.synligeSeksjoner.includes(id)).length;
    const nye = b.synligeSeksjoner.filter((id) => !synlige.includes(id)).length;
    return (
      <div className="bransje-forhaandsvisning">
        <p>{`Slik blir sidemenyen med ${b.emoji} ${b.navn}:`}</p>
        <ul>
          {SEKSJONER.map(({ id, tittel, ikon: Ikon }) => {
            const med = id === 'innstillinger' || b.synligeSeksjoner.includes(id);
            const ny = med && id !== 'innstillinger' && !synlige.includes(id);
            return (
              <li key={id} className={med ? '' : 'bransje-skjult'} data-forhaandsvisning={id}>
                <Ikon size={14} aria-hidden />
                {med ? tittel : <s>{tittel}</s>}
                {ny && <span className="merke-ny">ny</span>}
                {id === 'innstillinger' && <Lock size={12} aria-hidden />}
              </li>
            );
          })}
        </ul>
        <p className="dempet">
          {skjules > 0
            ? `Gjennomstreket = skjules (${skjules}). Data bevares — du kan slå dem på igjen når som helst.`
            : nye > 0
              ? `«ny» = slås på (${nye}). Du kan finjustere listen under.`
              : 'Ingen endringer — forslaget er likt det du har allerede.'}
        </p>
        <div className="innstillinger-knapperad">
          <button type="button" className="btn-secondary" onClick={() => settForhaandsvis(false)}>
            Avbryt
          </button>
          <button type="button" className="btn-primary" disabled={lagrer} onClick={() => void lagre(true)}>
            {lagrer ? 'Lagrer…' : 'Bruk forslaget'}
          </button>
        </div>
      </div>
    );
  }

  return (
    <div className="bransjevelger">
      <label className="felt">
        <span>Bransje</span>
        <span className="dempet">Tilpasser sidemenyen etter hva slags ENK du driver.</span>
        <select
          className="input"
          value={valgt}
          onChange={(e) => {
            settValgt(e.target.value);
            settForhaandsvis(false);
          }}
        >
          {bransjer.map((b) => (
            <option key={b.noekkel} value={b.noekkel}>{`${b.emoji} ${b.navn} — ${b.beskrivelse}`}</option>
          ))}
        </select>
      </label>
      {anvendt && (
        <span className="innstillinger-ok" role="status">
          <Check size={16} aria-hidden />
          Anvendt
        </span>
      )}
      {info && valgt !== lagret && !forhaandsvis && (
        <div className="bransje-sporsmaal">
          <p>{`Vil du bruke seksjonsforslaget for ${info.navn}? Det endrer hvilke seksjoner som vises i sidemenyen.`}</p>
          <div className="innstillinger-knapperad">
            <button
              type="button"
              className="btn-secondary"
              title="Lagre bare bransjen, uten å endre sidemenyen"
              onClick={() => void lagre(false)}
            >
              Bare lagre bransjen
            </button>
            <button type="button" className="btn-primary" onClick={() => settForhaandsvis(true)}>
              Forhåndsvis
            </button>
          </div>
        </div>
      )}
      {info && forhaandsvis && forhaandsvisning(info)}
      {feil && <p className="innstillinger-feiltekst" role="alert">{`Feil: ${feil}`}</p>}
    </div>
  );
}
