import { Pause, Play, Plus, RotateCw, Zap } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { gjentakendeFaktura, type Malkort } from '../../data/gjentakendeFaktura';
import { gjentakendeFakturaDb } from '../../data/gjentakendeFakturaDb';
import { Feilboks } from '../../widgets/Feilboks';
import { DatoFlis, KortSlettKnapp, ListeKort, Merkelapp } from '../../widgets/Kort';
import GjentakendeMalModal from './GjentakendeMalModal';
import './gjentakende.css';
import { feiltekst } from '../../data/feiltekst';

const SUKSESS_MS = 5000;

type Dialog = { type: 'ny' } | { type: 'rediger'; kort: Malkort } | null;

export const slettSporsmaal = (navn: string) =>
  `Slett malen "${navn}"?\n\nDette sletter kun malen — eksisterende fakturaer beholdes.`;

/** Invoice templates: each due template makes its next draft invoice when the owner asks. */
export default function GjentakendeFakturaerView() {
  const [kort, settKort] = useState<Malkort[] | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [suksess, settSuksess] = useState<string | null>(null);
  const [dialog, settDialog] = useState<Dialog>(null);
  const [opptatt, settOpptatt] = useState<number | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();
  // Set at once, before the next render: the second click of a double click finds it taken.
  const iGang = useRef(false);

  const last = useCallback(() => {
    gjentakendeFaktura.liste().then(settKort, (e) => settFeil(feiltekst(e)));
  }, []);
  useEffect(last, [last]);
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  // One action per template at a time: a double click finds the button off.
  async function utfor(malId: number, handling: () => Promise<string | null>) {
    if (iGang.current) return;
    iGang.current = true;
    settOpptatt(malId);
    settFeil(null);
    try {
      const tekst = await handling();
      if (tekst) {
        clearTimeout(tidtaker.current);
        settSuksess(tekst);
        tidtaker.current = setTimeout(() => settSuksess(null), SUKSESS_MS);
      }
    } catch (e) {
      settFeil(feiltekst(e));
    } finally {
      iGang.current = false;
      settOpptatt(null);
      last();
    }
  }

  const generer = (k: Malkort) =>
    utfor(k.mal.id, async () => {
      await gjentakendeFaktura.genererFakturaFraMal(k.mal.id, k.mal.nesteDato);
      return `✓ Ny faktura opprettet fra "${k.mal.navn}". Den ligger som kladd i Fakturering.`;
    });
  const veksle = (k: Malkort) =>
    utfor(k.mal.id, async () => {
      await gjentakendeFakturaDb.oppdater(k.mal.id, { aktiv: !k.mal.aktiv });
      return null;
    });
  const slett = (k: Malkort) => {
    if (!window.confirm(slettSporsmaal(k.mal.navn))) return;
    void utfor(k.mal.id, async () => {
      await gjentakendeFakturaDb.slett(k.mal.id);
      return null;
    });
  };

  function innhold() {
    if (!kort) return feil ? null : <p className="dempet">Laster...</p>;
    if (kort.length === 0)
      return (
        <div className="card tom-liste">
          <RotateCw size={32} aria-hidden />
          <p>Ingen tilbakevendende fakturaer ennå</p>
          <p className="dempet liten">
            Sett opp en mal for kunder med faste månedsavtaler — så genereres fakturaen automatisk hver måned. Du
            slipper å huske på det.
          </p>
          <button type="button" className="btn-primary" onClick={() => settDialog({ type: 'ny' })}>
            Lag din første mal
          </button>
        </div>
      );
    return (
      <div className="gjentakende-liste">
        {kort.map((k) => (
          <ListeKort key={k.mal.id} onClick={() => settDialog({ type: 'rediger', kort: k })}>
            <div className="gjentakende-rad" data-testid="mal-kort">
              <DatoFlis dato={k.mal.nesteDato} farge={k.flisfarge} />
              <div className="gjentakende-rad-midt">
                <div className="gjentakende-rad-tittel">
                  <span>{k.mal.navn}</span>
                  {k.merke && <Merkelapp tekst={k.merke} farge={k.flisfarge} />}
                </div>
                <div className="dempet liten">{k.undertekst}</div>
              </div>
              <div className="gjentakende-knapper" onClick={(e) => e.stopPropagation()}>
                {k.genererbar && (
                  <button
                    type="button"
                    className="btn-primary"
                    title="Lag faktura nå basert på malen"
                    disabled={opptatt !== null}
                    onClick={() => generer(k)}
                  >
                    <Zap size={14} aria-hidden /> Generer nå
                  </button>
                )}
                <button
                  type="button"
                  className="ikonknapp"
                  title={k.mal.aktiv ? 'Pause malen' : 'Aktiver malen'}
                  aria-label={k.mal.aktiv ? 'Pause malen' : 'Aktiver malen'}
                  disabled={opptatt !== null}
                  onClick={() => veksle(k)}
                >
                  {k.mal.aktiv ? <Pause size={16} aria-hidden /> : <Play size={16} aria-hidden />}
                </button>
                <KortSlettKnapp tittel="Slett malen" onSlett={() => slett(k)} />
              </div>
            </div>
          </ListeKort>
        ))}
      </div>
    );
  }

  return (
    <div className="visning visning-kolonne gjentakende">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">
            <RotateCw size={22} aria-hidden /> Tilbakevendende fakturaer
          </h1>
          <p className="dempet liten">Maler for fakturaer som genereres månedlig, kvartalsvis eller årlig.</p>
        </div>
        <button type="button" className="btn-primary" onClick={() => settDialog({ type: 'ny' })}>
          <Plus size={14} aria-hidden /> Ny mal
        </button>
      </header>

      <Feilboks melding={feil} onLukk={() => settFeil(null)} />
      {suksess && (
        <div role="status" className="gjentakende-suksess">
          {suksess}
        </div>
      )}

      {innhold()}

      {dialog && (
        <GjentakendeMalModal
          mal={dialog.type === 'rediger' ? dialog.kort.mal : undefined}
          onLukk={() => settDialog(null)}
          onLagret={() => {
            settDialog(null);
            last();
          }}
        />
      )}
    </div>
  );
}
