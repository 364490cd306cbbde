import { AlertCircle, Download } from 'lucide-react';
import { useState } from 'react';
import { installerOppdatering } from '../../data/oppdatering';
import { LukkKnapp } from '../../widgets/LukkKnapp';
import type { OppdateringModalProps } from '../dialogProps';
import { Dialogramme } from '../Dialogramme';
import './oppdatering.css';
import { feiltekst } from '../../data/feiltekst';
import { formater } from '../../widgets/formater';

/** A newer version with its notes; downloads, verifies and installs it, then the program restarts. */
export default function OppdateringModal({ status, onLukk }: OppdateringModalProps) {
  const [laster, settLaster] = useState(false);
  const [mottatt, settMottatt] = useState(0);
  const [totalt, settTotalt] = useState<number | null>(null);
  const [feil, settFeil] = useState<string | null>(null);

  if (!status.tilgjengelig) return null;

  async function installer() {
    settFeil(null);
    settLaster(true);
    settMottatt(0);
    settTotalt(null);
    try {
      await installerOppdatering((m, t) => {
        settMottatt(m);
        settTotalt(t);
      });
    } catch (e) {
      settFeil(feiltekst(e));
      settLaster(false);
    }
  }

  const prosent = totalt ? Math.floor((100 * mottatt) / totalt) : 0;
  const lukk = () => !laster && onLukk();

  return (
    <Dialogramme etikett="Ny versjon tilgjengelig!" onLukk={lukk} ulagret={false} className="oppdatering-dialog">
      <header className="dialog-hode">
        <div>
          <h2>Ny versjon tilgjengelig!</h2>
          <p className="dempet">
            {`v${status.navaerendeVersjon} → `}
            <strong className="oppdatering-ny">{`v${status.nyVersjon}`}</strong>
          </p>
        </div>
        {!laster && <LukkKnapp onLukk={onLukk} />}
      </header>
      <div className="dialog-innhold">
        {status.notater && (
          <div>
            <h3 className="oppdatering-notater-tittel">Hva er nytt:</h3>
            <div className="oppdatering-notater">{status.notater}</div>
          </div>
        )}
        {feil && (
          <div className="oppdatering-feil" role="alert">
            <AlertCircle size={16} aria-hidden />
            <span>{feil}</span>
          </div>
        )}
        {laster ? (
          <div className="oppdatering-fremdrift" role="status">
            <p>Laster ned...</p>
            <p>{`${formater.bytestorrelse(mottatt)} / ${totalt === null ? '?' : formater.bytestorrelse(totalt)}`}</p>
            <div className="oppdatering-stolpe">
              <div className="oppdatering-stolpe-fyll" style={{ width: `${prosent}%` }} />
            </div>
            <p className="dempet">Appen restarter automatisk når installasjonen er ferdig</p>
          </div>
        ) : (
          <div className="oppdatering-knapper">
            <button type="button" className="btn-secondary" onClick={onLukk}>
              Senere
            </button>
            <button type="button" className="btn-primary" onClick={installer}>
              <Download size={16} aria-hidden />
              Last ned og installer
            </button>
          </div>
        )}
      </div>
    </Dialogramme>
  );
}
