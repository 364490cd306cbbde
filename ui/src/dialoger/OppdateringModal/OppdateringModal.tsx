import { AlertCircle, Download } from 'lucide-react';
import { useState } from 'react';
import { installerOppdatering } from '../../data/oppdatering';
import type { OppdateringModalProps } from '../dialogProps';
import { Dialogramme } from '../Dialogramme';
import './oppdatering.css';
import { formater } from '../../widgets/formater';
import { useLagring } from '../../widgets/useLagring';

/** A newer version with its notes; downloads, verifies and installs it, then the program restarts. */
export default function OppdateringModal({ status, onLukk }: OppdateringModalProps) {
  const [mottatt, settMottatt] = useState(0);
  const [totalt, settTotalt] = useState<number | null>(null);
  // The program restarts once the package is installed: a success leaves nothing to show.
  const {
    feil,
    lagrer: laster,
    lagre: installer,
  } = useLagring(() => {
    settMottatt(0);
    settTotalt(null);
    return installerOppdatering((m, t) => {
      settMottatt(m);
      settTotalt(t);
    });
  });

  if (!status.tilgjengelig) return null;

  const prosent = totalt ? Math.floor((100 * mottatt) / totalt) : 0;
  const lukk = () => !laster && onLukk();

  return (
    <Dialogramme
      tittel="Ny versjon tilgjengelig!"
      undertittel={
        <>
          {`v${status.navaerendeVersjon} → `}
          <strong className="oppdatering-ny">{`v${status.nyVersjon}`}</strong>
        </>
      }
      lukkAv={laster}
      onLukk={lukk}
      ulagret={false}
      className="oppdatering-dialog"
    >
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
            <button type="button" className="btn-primary" onClick={() => void installer()}>
              <Download size={16} aria-hidden />
              Last ned og installer
            </button>
          </div>
        )}
      </div>
    </Dialogramme>
  );
}
