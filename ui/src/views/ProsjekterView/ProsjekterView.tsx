import { Briefcase, Pencil, Plus } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import type { Prosjektstatus } from '../../data/prosjektDb';
import { prosjekter, type Prosjektliste, type ProsjektRad } from '../../data/prosjekter';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { ProsjektDetalj } from './ProsjektDetalj';
import ProsjektModal from './ProsjektModal';
import { ProsjektStatus } from './ProsjektStatus';
import './prosjekter.css';
import { feiltekst } from '../../data/feiltekst';

type Filter = Prosjektstatus | 'alle';
type Editor = { rad: ProsjektRad | null } | null;

// The status words take their plural form before "prosjekter".
const TOM_LISTE: Record<Filter, string> = {
  alle: 'Du har ingen prosjekter enda.',
  aktiv: 'Ingen aktive prosjekter.',
  ferdig: 'Ingen ferdige prosjekter.',
  pauset: 'Ingen pausede prosjekter.',
  arkivert: 'Ingen arkiverte prosjekter.',
};

/** Projects: the list by status, one project's margin and hours, and the project editor. */
export default function ProsjekterView() {
  const [liste, settListe] = useState<Prosjektliste | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [filter, settFilter] = useState<Filter>('aktiv');
  const [detalj, settDetalj] = useState<ProsjektRad | null>(null);
  const [editor, settEditor] = useState<Editor>(null);

  const last = useCallback(() => {
    prosjekter.liste().then(
      (l) => {
        settListe(l);
        settFeil(null);
      },
      (e) => settFeil(feiltekst(e)),
    );
  }, []);
  useEffect(last, [last]);

  // After a save the list reloads; an edited project is read again and its detail shown.
  async function lagret(id: number, varNy: boolean) {
    settEditor(null);
    last();
    if (varNy) return;
    try {
      settDetalj(await prosjekter.rad(id));
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  function slettet() {
    settEditor(null);
    settDetalj(null);
    last();
  }

  const modal = editor && (
    <ProsjektModal
      rad={editor.rad}
      statuser={liste?.statuser ?? []}
      onLukk={() => settEditor(null)}
      onLagret={lagret}
      onSlettet={slettet}
    />
  );

  if (detalj)
    return (
      <>
        <ProsjektDetalj rad={detalj} onTilbake={() => settDetalj(null)} onRediger={() => settEditor({ rad: detalj })} />
        {modal}
      </>
    );

  const rader = liste?.rader.filter((r) => filter === 'alle' || r.prosjekt.status === filter) ?? [];

  function innhold() {
    if (!liste) return feil ? null : <p className="dempet">Laster…</p>;
    if (rader.length === 0)
      return (
        <div className="card tom-liste">
          <Briefcase size={32} aria-hidden />
          <p>{TOM_LISTE[filter]}</p>
          <p className="dempet liten">
            Lag et nytt prosjekt for å spore omsetning + kostnader per oppdrag. Vanlig brukstilfelle: én jobb hos én
            kunde (f.eks. «Bad Storgata 5»).
          </p>
          <button type="button" className="btn-primary" onClick={() => settEditor({ rad: null })}>
            Opprett ditt første prosjekt
          </button>
        </div>
      );
    return (
      <div className="card prosjekt-tabell-kort">
        <table className="prosjekt-tabell">
          <thead>
            <tr>
              <th>Navn</th>
              <th>Kunde</th>
              <th>Status</th>
              <th>Start</th>
              <th className="tall">Estimat</th>
              <th aria-label="Rediger" />
            </tr>
          </thead>
          <tbody>
            {rader.map((r) => (
              <tr key={r.prosjekt.id} className="prosjekt-rad" data-testid="prosjekt-rad" onClick={() => settDetalj(r)}>
                <td>{r.prosjekt.navn}</td>
                <td>{r.kundeTekst}</td>
                <td>
                  <ProsjektStatus status={r.prosjekt.status} tekst={r.statusTekst} />
                </td>
                <td>{formater.datoEllerStrek(r.prosjekt.startDato)}</td>
                <td className="tall">{r.estimatKr === null ? '—' : formater.heleKroner(r.estimatKr)}</td>
                <td>
                  <button
                    type="button"
                    className="ikonknapp"
                    title="Rediger"
                    aria-label="Rediger"
                    onClick={(e) => {
                      e.stopPropagation();
                      settEditor({ rad: r });
                    }}
                  >
                    <Pencil size={14} aria-hidden />
                  </button>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    );
  }

  return (
    <div className="visning visning-kolonne prosjekter">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">
            <Briefcase size={22} aria-hidden /> Prosjekter
          </h1>
          <p className="dempet liten">
            Spor omsetning og kostnader per oppdrag. Knytt bilag og fakturaer til et prosjekt for å se dekningsgrad per
            jobb.
          </p>
        </div>
        <button type="button" className="btn-primary" onClick={() => settEditor({ rad: null })}>
          <Plus size={14} aria-hidden /> Nytt prosjekt
        </button>
      </header>

      <div className="prosjekt-filter" role="group" aria-label="Filter">
        {liste?.statuser.map((s) => (
          <button
            key={s.verdi}
            type="button"
            className={filter === s.verdi ? 'btn-secondary valgt' : 'btn-secondary'}
            aria-pressed={filter === s.verdi}
            onClick={() => settFilter(s.verdi)}
          >
            {`${s.tekst} (${s.antall})`}
          </button>
        ))}
        <button
          type="button"
          className={filter === 'alle' ? 'btn-secondary valgt' : 'btn-secondary'}
          aria-pressed={filter === 'alle'}
          onClick={() => settFilter('alle')}
        >
          Alle
        </button>
      </div>

      <Feilboks melding={feil} />
      {innhold()}
      {modal}
    </div>
  );
}
