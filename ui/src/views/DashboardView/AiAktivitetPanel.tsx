import { Bot, Car, FileText, Loader2, Receipt, Repeat } from 'lucide-react';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { aiAktivitet, type AiArt, type AiPanelRad, type Forhandsvisning } from '../../data/aiAktivitet';
import { aiAktivitetDb } from '../../data/aiAktivitetDb';
import { formater } from '../../widgets/formater';
import { Merkelapp, type Farge } from '../../widgets/Kort';
import { feiltekst } from '../../data/feiltekst';
import { Skadet } from '../../widgets/Skadet';

const OPPDATERING_MS = 5000;

const IKON: Record<AiArt, ReactNode> = {
  bilag: <Receipt size={16} aria-hidden />,
  faktura: <FileText size={16} aria-hidden />,
  kjorebok: <Car size={16} aria-hidden />,
  fast: <Repeat size={16} aria-hidden />,
  annet: <Bot size={16} aria-hidden />,
};

const GODKJENN: Record<AiArt, string> = {
  bilag: 'Bokfør',
  faktura: 'Send',
  kjorebok: 'Bokfør',
  fast: 'Aktiver',
  annet: 'Fullfør',
};

function merke(status: string): { tekst: string; farge: Farge } {
  if (status === 'venter_bruker') return { tekst: 'Venter på deg', farge: 'amber' };
  if (status === 'fullfort') return { tekst: 'Fullført av deg', farge: 'emerald' };
  return { tekst: 'Forkastet', farge: 'neutral' };
}

const erNull = (d: string) => /^-?0(\.0+)?$/.test(d);
const kronerEllerTomt = (d: string) => (erNull(d) ? '' : formater.kroner(d));

function Forhandsvisningstabell({ visning }: { visning: Forhandsvisning }) {
  if (visning.faktura)
    return (
      <table className="ai-forhandsvisning" aria-label="Fakturalinjer">
        <tbody>
          {visning.linjer.map((l, i) => (
            <tr key={i}>
              <td>{l.beskrivelse}</td>
              <td className="tall">{`${formater.antall(l.antall)} × ${formater.kroner(l.prisPerEnhet)}`}</td>
              <td className="tall">{formater.kroner(l.linjesum)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    );
  return (
    <table className="ai-forhandsvisning" aria-label="Bilagslinjer">
      <tbody>
        {visning.linjer.map((l, i) => (
          <tr key={i}>
            <td>{l.konto}</td>
            <td className="tall">{kronerEllerTomt(l.debet)}</td>
            <td className="tall">{kronerEllerTomt(l.kredit)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** The assistant's drafts, newest first: the owner approves or discards each one here. */
export function AiAktivitetPanel({ onEndret }: { onEndret?: () => void }) {
  const [rader, settRader] = useState<AiPanelRad[]>([]);
  const [venter, settVenter] = useState(0);
  const [opptatt, settOpptatt] = useState<number | null>(null);
  const [feil, settFeil] = useState<{ id: number; melding: string } | null>(null);
  const [aapen, settAapen] = useState<{ id: number; visning: Forhandsvisning } | null>(null);
  // The whole details the owner has opened, by row.
  const [heleDetaljer, settHeleDetaljer] = useState<Record<number, string>>({});
  const vises = useRef(true);
  const laster = useRef(false);
  const igjen = useRef(false);

  // One load at a time: a tick that finds one under way is skipped, a reload after a change waits
  // for it and runs next. A failed load keeps the list that was there.
  const last = useCallback(async (): Promise<void> => {
    if (laster.current) {
      igjen.current = true;
      return;
    }
    laster.current = true;
    try {
      const panel = await aiAktivitet.panel();
      if (vises.current) {
        settRader(panel.rader);
        settVenter(panel.venter);
      }
    } catch {
      // the previous list stays until the next round
    } finally {
      laster.current = false;
    }
    if (igjen.current && vises.current) {
      igjen.current = false;
      await last();
    }
  }, []);

  useEffect(() => {
    vises.current = true;
    void last();
    const timer = window.setInterval(() => {
      if (!laster.current) void last();
    }, OPPDATERING_MS);
    return () => {
      vises.current = false;
      window.clearInterval(timer);
    };
  }, [last]);

  async function handling(rad: AiPanelRad, utfor: () => Promise<unknown>) {
    settOpptatt(rad.id);
    settFeil(null);
    try {
      await utfor();
      await last();
      onEndret?.();
    } catch (e) {
      settFeil({ id: rad.id, melding: feiltekst(e) });
    } finally {
      settOpptatt(null);
    }
  }

  function godkjenn(rad: AiPanelRad) {
    // A draft deleted elsewhere has nothing to finish; "Forkast" closes the row.
    if (!rad.harReferanse) return;
    void handling(rad, () => aiAktivitet.godkjenn(rad.id));
  }

  async function veksleForhandsvisning(rad: AiPanelRad) {
    if (aapen?.id === rad.id) {
      settAapen(null);
      return;
    }
    try {
      settAapen({ id: rad.id, visning: await aiAktivitet.forhandsvis(rad.id) });
    } catch (e) {
      settFeil({ id: rad.id, melding: feiltekst(e) });
    }
  }

  if (rader.length === 0) return null;

  return (
    <section className="card ai-aktivitet" aria-label="AI-aktivitet">
      <header className="ai-aktivitet-hode">
        <h2>AI-aktivitet</h2>
        {venter > 0 && <span className="ai-aktivitet-venter">{venter} venter på deg</span>}
      </header>
      <p className="dempet liten">Din AI-agent jobber i regnskapet ditt. Du fullfører de siste stegene.</p>
      <ul className="ai-aktivitet-liste">
        {rader.map((rad) => {
          const m = merke(rad.status);
          const venterPaaEier = rad.status === 'venter_bruker';
          const travel = opptatt === rad.id;
          return (
            <li key={rad.id} className="ai-rad" data-testid="ai-rad">
              <span className="ai-rad-ikon">{IKON[rad.art]}</span>
              <div className="ai-rad-innhold">
                <div className="ai-rad-tittel">
                  <strong>{rad.tittel}</strong> <Merkelapp tekst={m.tekst} farge={m.farge} />
                </div>
                {rad.detalj !== '' && (
                  <p className="liten ai-rad-detalj">
                    {heleDetaljer[rad.id] ?? (rad.detaljAvkortet ? `${rad.detalj}…` : rad.detalj)}{' '}
                    {rad.detaljAvkortet && heleDetaljer[rad.id] === undefined && (
                      <button
                        type="button"
                        className="ai-rad-vis-hele"
                        onClick={() =>
                          void aiAktivitet.detalj(rad.id).then(
                            (hel) => settHeleDetaljer((d) => ({ ...d, [rad.id]: hel })),
                            (e) => settFeil({ id: rad.id, melding: feiltekst(e) }),
                          )
                        }
                      >
                        Vis hele
                      </button>
                    )}
                  </p>
                )}
                <p className="dempet liten">Laget av din AI-agent</p>
                <Skadet skade={rad.skade} />
                {aapen?.id === rad.id && <Forhandsvisningstabell visning={aapen.visning} />}
                {feil?.id === rad.id && (
                  <p className="ai-rad-feil liten" role="alert">
                    {feil.melding}
                  </p>
                )}
              </div>
              <div className="ai-rad-knapper">
                {rad.kanForhandsvises && (
                  <button type="button" className="btn-secondary" onClick={() => void veksleForhandsvisning(rad)}>
                    {aapen?.id === rad.id ? 'Skjul' : 'Se'}
                  </button>
                )}
                {venterPaaEier && (
                  <>
                    <button
                      type="button"
                      className="btn-primary"
                      disabled={opptatt !== null}
                      onClick={() => godkjenn(rad)}
                    >
                      {travel && <Loader2 size={14} className="snurr" aria-hidden />}
                      {GODKJENN[rad.art]}
                    </button>
                    <button
                      type="button"
                      className="btn-secondary"
                      disabled={opptatt !== null}
                      onClick={() => void handling(rad, () => aiAktivitetDb.forkast(rad.id))}
                    >
                      Forkast
                    </button>
                  </>
                )}
              </div>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
