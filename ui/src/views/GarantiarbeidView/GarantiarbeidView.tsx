import { Download, Filter, ShieldCheck } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { garantiarbeid, type Garantifilter, type Garantioversikt } from '../../data/garantiarbeid';
import { IdValg } from '../../dialoger/IdValg';
import { Felt } from '../../dialoger/Felt';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { eksporterCsv } from './garantiLagring';
import './garantiarbeid.css';
import { feiltekst } from '../../data/feiltekst';
import { useSisteSvar } from '../../widgets/useSisteSvar';

const TOMT_FILTER: Garantifilter = { prosjektId: null, fraDato: '', tilDato: '' };
const MELDING_MS = 3000;

/** Non-billable hours across projects: what warranty work costs, and the list as a CSV file. */
export default function GarantiarbeidView() {
  const [filter, settFilter] = useState<Garantifilter>(TOMT_FILTER);
  const [visFilter, settVisFilter] = useState(false);
  const [oversikt, settOversikt] = useState<Garantioversikt | null>(null);
  const [laster, settLaster] = useState(true);
  const [feil, settFeil] = useState<string | null>(null);
  const [melding, settMelding] = useState<string | null>(null);
  const [eksporterer, settEksporterer] = useState(false);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  useSisteSvar(
    () => {
      settLaster(true);
      return garantiarbeid.oversikt(filter);
    },
    [filter],
    {
      svar: (o) => {
        settOversikt(o);
        settFeil(null);
        settLaster(false);
      },
      feil: (melding) => {
        settFeil(melding);
        settLaster(false);
      },
    },
  );
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  async function eksporter() {
    clearTimeout(tidtaker.current);
    settEksporterer(true);
    settMelding(null);
    try {
      const tekst = await eksporterCsv(filter);
      if (tekst) {
        settMelding(tekst);
        tidtaker.current = setTimeout(() => settMelding(null), MELDING_MS);
      }
    } catch (e) {
      settFeil(feiltekst(e));
    } finally {
      settEksporterer(false);
    }
  }

  const aktivt = oversikt?.filterAktivt ?? false;
  const rader = oversikt?.rader ?? [];

  function innhold() {
    if (laster) return <p className="dempet">Laster…</p>;
    if (!oversikt) return null;
    if (rader.length === 0)
      return (
        <div className="card tom-liste">
          <ShieldCheck size={32} aria-hidden />
          {aktivt ? (
            <>
              <p>Ingen fakturafri-timer matcher filteret.</p>
              <p className="dempet liten">Justér filteret for å se andre tidsrom eller prosjekter.</p>
            </>
          ) : (
            <>
              <p>Ingen garantiarbeid logget enda.</p>
              <p className="dempet liten">
                Gå til et prosjekt, trykk «Logg timer» og kryss av for «Fakturafri (garantiarbeid/reklamasjon)».
              </p>
            </>
          )}
        </div>
      );
    return (
      <div className="card garanti-tabell-kort">
        <table className="garanti-tabell">
          <thead>
            <tr>
              <th>Dato</th>
              <th>Prosjekt</th>
              <th className="tall">Timer</th>
              <th className="tall">Est. verdi</th>
              <th>Beskrivelse</th>
            </tr>
          </thead>
          <tbody>
            {rader.map((r) => (
              <tr key={r.time.id} data-testid="garanti-rad">
                <td>{formater.datoKort(r.time.dato)}</td>
                <td>{r.time.prosjektNavn}</td>
                <td className="tall">{formater.tall(r.timerTekst, 1)}</td>
                <td className="tall">{r.verdiKr === null ? '—' : formater.heleKroner(r.verdiKr)}</td>
                <td>{r.time.beskrivelse || '—'}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    );
  }

  return (
    <div className="visning visning-kolonne garantiarbeid">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">
            <ShieldCheck size={22} aria-hidden /> Garantiarbeid
          </h1>
          <p className="dempet liten">
            Alle fakturafri-timer (reklamasjon, garanti) på tvers av prosjekter. Brukes som dokumentasjon ved tvister og
            til å spore faktisk kostnad av garantiarbeid.
          </p>
        </div>
        <div className="garanti-knapper">
          <button
            type="button"
            className={aktivt ? 'btn-secondary valgt' : 'btn-secondary'}
            aria-expanded={visFilter}
            onClick={() => settVisFilter((v) => !v)}
          >
            <Filter size={14} aria-hidden /> Filter
            {aktivt && <span className="garanti-aktiv">aktiv</span>}
          </button>
          {rader.length > 0 && (
            <button type="button" className="btn-primary" disabled={eksporterer} onClick={eksporter}>
              <Download size={14} aria-hidden /> Eksporter CSV
            </button>
          )}
        </div>
      </header>

      {visFilter && (
        <div className="card garanti-filter">
          <Felt etikett="Prosjekt">
            <IdValg
              valg={oversikt?.prosjekter ?? []}
              verdi={filter.prosjektId}
              tomTekst="Alle prosjekter"
              onVelg={(prosjektId) => settFilter((f) => ({ ...f, prosjektId }))}
            />
          </Felt>
          <Felt etikett="Fra dato">
            <input
              type="date"
              className="input"
              value={filter.fraDato}
              onChange={(e) => settFilter((f) => ({ ...f, fraDato: e.target.value }))}
            />
          </Felt>
          <Felt etikett="Til dato">
            <input
              type="date"
              className="input"
              value={filter.tilDato}
              onChange={(e) => settFilter((f) => ({ ...f, tilDato: e.target.value }))}
            />
          </Felt>
          {aktivt && (
            <button type="button" className="btn-secondary" onClick={() => settFilter(TOMT_FILTER)}>
              Nullstill filter
            </button>
          )}
        </div>
      )}

      {melding && (
        <div role="status" className="garanti-melding">
          {melding}
        </div>
      )}
      <Feilboks melding={feil} />

      {oversikt && rader.length > 0 && (
        <div className="garanti-kort">
          <div className="card" data-testid="garanti-timer">
            <span className="dempet liten">Totale timer</span>
            <strong>{`${formater.tall(oversikt.totalTimerTekst, 1)} t`}</strong>
            <span className="dempet liten">{formater.antallAv(oversikt.antall, 'registrering', 'registreringer')}</span>
          </div>
          <div className="card" data-testid="garanti-kostnad">
            <span className="dempet liten">Estimert kostnad</span>
            <strong>{formater.heleKroner(oversikt.totalVerdiKr)}</strong>
            <span className="dempet liten">timer × standard timepris</span>
          </div>
          <div className="card" data-testid="garanti-prosjekter">
            <span className="dempet liten">Påvirkede prosjekter</span>
            <strong>{oversikt.perProsjekt.length}</strong>
          </div>
        </div>
      )}

      {oversikt && oversikt.perProsjekt.length > 1 && (
        <div className="card garanti-fordeling">
          <strong>Fordelt på prosjekter</strong>
          <ul>
            {oversikt.perProsjekt.map((p) => (
              <li key={p.prosjektId}>
                <span>{p.navn}</span>
                <span>{`${formater.tall(p.timerTekst, 1)} t · ${formater.heleKroner(p.verdiKr)}`}</span>
              </li>
            ))}
          </ul>
        </div>
      )}

      {innhold()}
    </div>
  );
}
