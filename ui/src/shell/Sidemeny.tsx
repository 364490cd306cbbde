import { useEffect, useState } from 'react';
import { appVersjon } from '../data/plattform';
import { synligeSeksjoner, type SeksjonId } from './seksjoner';

interface Props {
  valgt: SeksjonId;
  onVelg: (seksjon: SeksjonId) => void;
  /** Absent while no settings record is loaded: then every section is listed. */
  synlige?: readonly string[];
}

export function Sidemeny({ valgt, onVelg, synlige }: Props) {
  const [versjon, settVersjon] = useState('');
  useEffect(() => {
    appVersjon().then(settVersjon, () => settVersjon(''));
  }, []);

  return (
    <nav className="sidemeny" aria-label="Seksjoner">
      <div className="sidemeny-hode">
        <div className="sidemeny-navn">Brakvo</div>
        <div className="sidemeny-versjon">{versjon && `v${versjon}`}</div>
      </div>
      <ul className="sidemeny-liste">
        {synligeSeksjoner(synlige).map(({ id, tittel, ikon: Ikon }) => (
          <li key={id}>
            <button
              type="button"
              className={id === valgt ? 'sidemeny-valg sidemeny-valg--valgt' : 'sidemeny-valg'}
              aria-current={id === valgt ? 'page' : undefined}
              data-seksjon={id}
              onClick={() => onVelg(id)}
            >
              <Ikon size={18} aria-hidden />
              <span>{tittel}</span>
            </button>
          </li>
        ))}
      </ul>
    </nav>
  );
}
