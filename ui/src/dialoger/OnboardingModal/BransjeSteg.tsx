import { ArrowRight, Check } from 'lucide-react';
import type { BransjeInfo } from '../../data/regler';
import { seksjonstittel } from '../../shell/seksjoner';
import { formater } from '../../widgets/formater';

interface Props {
  bransjer: BransjeInfo[];
  valgt: string | null;
  opptatt: boolean;
  onVelg: (noekkel: string) => void;
  onHoppOver: () => void;
  onNeste: () => void;
}

/** Step 1: the trade, which decides the sections of the sidebar. */
export function BransjeSteg({ bransjer, valgt, opptatt, onVelg, onHoppOver, onNeste }: Props) {
  const info = bransjer.find((b) => b.noekkel === valgt) ?? null;
  return (
    <>
      <div className="onboarding-innhold">
        <h2 className="onboarding-tittel">👋 Velkommen til Brakvo!</h2>
        <p className="dempet">Steg 1 av 2 — Hva slags ENK driver du? Vi tilpasser appen automatisk.</p>

        <div className="bransjer">
          {bransjer.map((b) => (
            <button
              key={b.noekkel}
              type="button"
              className={`bransjekort${b.noekkel === valgt ? ' bransjekort--valgt' : ''}`}
              aria-pressed={b.noekkel === valgt}
              data-bransje={b.noekkel}
              onClick={() => onVelg(b.noekkel)}
            >
              {b.noekkel === valgt && (
                <span className="bransjekort-merke" aria-hidden>
                  <Check size={12} />
                </span>
              )}
              <span className="bransjekort-emoji" aria-hidden>
                {b.emoji}
              </span>
              <span className="bransjekort-navn">{b.navn}</span>
              <span className="bransjekort-beskrivelse">{b.beskrivelse}</span>
              <span className="bransjekort-antall">
                {formater.antallAv(b.synligeSeksjoner.length, 'seksjon', 'seksjoner')}
              </span>
            </button>
          ))}
        </div>

        {info && (
          <div className="bransje-seksjoner">
            <p>{`Disse seksjonene vises i sidemenyen for ${info.navn}:`}</p>
            <ul className="brikker">
              {info.synligeSeksjoner.map((id) => (
                <li key={id} className="brikke">
                  {seksjonstittel(id)}
                </li>
              ))}
              <li className="brikke brikke--alltid">+ Tilpasning (alltid)</li>
            </ul>
            <ul className="bransje-merknader dempet">
              <li>«MVA-melding» vises automatisk når «MVA-registrert» er krysset av i innstillingene.</li>
              <li>«Eiendeler» vises automatisk når du legger til den første eiendelen.</li>
              <li>Du kan endre alt under «App» senere.</li>
            </ul>
          </div>
        )}
      </div>

      <footer className="onboarding-fot">
        <button type="button" className="btn-secondary" disabled={opptatt} onClick={onHoppOver}>
          Hopp over hele veiviseren
        </button>
        <button type="button" className="btn-primary" disabled={valgt === null} onClick={onNeste}>
          Neste: firmainfo <ArrowRight size={16} aria-hidden />
        </button>
      </footer>
    </>
  );
}
