import { Clock, Pencil, Plus, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import type { Prosjekt } from '../../data/prosjektDb';
import { prosjekter, type Timeoversikt } from '../../data/prosjekter';
import type { Timeregistrering } from '../../data/timeregistreringDb';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { TimerModal } from './TimerModal';
import { feiltekst } from '../../data/feiltekst';

type Dialog = { time: Timeregistrering | null } | null;

function Timekort({ tittel, timer, under }: { tittel: string; timer: string; under?: string }) {
  return (
    <div className="card" data-testid={`timer-${tittel}`}>
      <span className="dempet liten">{tittel}</span>
      <strong>{`${formater.tall(timer, 1)} t`}</strong>
      {under && <span className="dempet liten">{under}</span>}
    </div>
  );
}

/** The project's hour register: the summary, the entries and the hours dialog. */
export function TimeregistreringPanel({ prosjekt }: { prosjekt: Prosjekt }) {
  const [oversikt, settOversikt] = useState<Timeoversikt | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [dialog, settDialog] = useState<Dialog>(null);

  const last = useCallback(() => {
    prosjekter.timer(prosjekt.id).then(settOversikt, (e) => settFeil(feiltekst(e)));
  }, [prosjekt.id]);
  useEffect(last, [last]);

  async function slett(id: number) {
    settFeil(null);
    try {
      await prosjekter.slettTime(id);
    } catch (e) {
      settFeil(feiltekst(e));
    }
    last();
  }

  const rader = oversikt?.rader ?? [];
  return (
    <section className="card visning-kolonne" aria-label="Timeregistrering">
      <div className="timer-hode">
        <h2 className="visning-tittel">
          <Clock size={18} aria-hidden /> Timeregistrering
        </h2>
        <button type="button" className="btn-primary" onClick={() => settDialog({ time: null })}>
          <Plus size={14} aria-hidden /> Logg timer
        </button>
      </div>

      {oversikt && rader.length > 0 && (
        <div className="prosjekt-kort">
          <Timekort tittel="Totalt" timer={oversikt.totalt} />
          <Timekort tittel="Fakturert" timer={oversikt.fakturert} />
          <Timekort
            tittel="Ufakturert"
            timer={oversikt.ufakturert}
            under={
              /[1-9]/.test(oversikt.ufakturertVerdiKr) && !oversikt.ufakturertVerdiKr.startsWith('-')
                ? formater.heleKroner(oversikt.ufakturertVerdiKr)
                : undefined
            }
          />
          <Timekort tittel="Fakturafri" timer={oversikt.fakturafri} under="garanti/reklamasjon" />
        </div>
      )}

      <Feilboks melding={feil} />

      {oversikt && rader.length === 0 && (
        <p className="dempet liten">
          Ingen timer logget enda. Trykk «Logg timer» for å registrere arbeid på dette prosjektet.
        </p>
      )}
      {rader.length > 0 && (
        <table className="prosjekt-tabell">
          <thead>
            <tr>
              <th>Dato</th>
              <th className="tall">Timer</th>
              <th className="tall">Pris</th>
              <th>Beskrivelse</th>
              <th>Status</th>
              <th aria-label="Handlinger" />
            </tr>
          </thead>
          <tbody>
            {rader.map((r) => (
              <tr key={r.time.id} data-testid="time-rad">
                <td>{formater.datoKort(r.time.dato)}</td>
                <td className="tall">{formater.tall(r.timerTekst, 1)}</td>
                <td className="tall">{r.prisKr === null ? '—' : formater.heleKroner(r.prisKr)}</td>
                <td>{r.time.beskrivelse || '—'}</td>
                <td>{r.statusTekst}</td>
                <td>
                  {r.kanEndres && (
                    <>
                      <button
                        type="button"
                        className="ikonknapp"
                        title="Rediger"
                        aria-label="Rediger"
                        onClick={() => settDialog({ time: r.time })}
                      >
                        <Pencil size={14} aria-hidden />
                      </button>
                      <button
                        type="button"
                        className="ikonknapp"
                        title="Slett"
                        aria-label="Slett"
                        onClick={() => slett(r.time.id)}
                      >
                        <Trash2 size={14} aria-hidden />
                      </button>
                    </>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}

      {dialog && (
        <TimerModal
          prosjekt={prosjekt}
          time={dialog.time}
          onLukk={() => settDialog(null)}
          onLagret={() => {
            settDialog(null);
            last();
          }}
        />
      )}
    </section>
  );
}
