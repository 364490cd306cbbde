import { FilePen, Plus } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { tilbudListe, type Tilbudsliste } from '../../data/tilbudListe';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { TilbudDetaljModal } from './TilbudDetaljModal';
import TilbudModal from './TilbudModal';
import { TilbudStatusMerke } from './TilbudStatusMerke';
import { fakturaHenvisning } from './tilbudStatus';
import './tilbud.css';
import { feiltekst } from '../../data/feiltekst';

type Dialog = { type: 'ny' } | { type: 'detalj'; tilbudId: number } | null;

const MELDING_MS = 8000;

/** Quotes: written, marked sent, accepted or declined, and made into a draft invoice. */
export default function TilbudView() {
  const [liste, settListe] = useState<Tilbudsliste | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [dialog, settDialog] = useState<Dialog>(null);
  const [melding, settMelding] = useState<string | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  // The core runs the expiry sweep before it answers, so a quote past its date shows as expired.
  const last = useCallback(() => {
    tilbudListe.liste().then(
      (l) => {
        settListe(l);
        settFeil(null);
      },
      (e) => settFeil(feiltekst(e)),
    );
  }, []);
  useEffect(last, [last]);
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  function konvertert(fakturanummer: number | null) {
    settDialog(null);
    last();
    clearTimeout(tidtaker.current);
    settMelding(
      `${fakturaHenvisning('Tilbud konvertert til faktura', fakturanummer)}. Gå til Fakturering for å se den.`,
    );
    tidtaker.current = setTimeout(() => settMelding(null), MELDING_MS);
  }

  function innhold() {
    if (!liste) return feil ? null : <p className="dempet">Laster…</p>;
    if (liste.rader.length === 0)
      return (
        <div className="card tom-liste">
          <FilePen size={32} aria-hidden />
          <p>Ingen tilbud enda.</p>
          <p className="dempet liten">
            Lag et tilbud, send det til kunden, og konverter til faktura med ett klikk når avtalen er i boks.
          </p>
          <button type="button" className="btn-primary" onClick={() => settDialog({ type: 'ny' })}>
            Lag ditt første tilbud
          </button>
        </div>
      );
    return (
      <div className="card tilbud-tabell-kort">
        <table className="tilbud-tabell">
          <thead>
            <tr>
              <th>Nr</th>
              <th>Tittel</th>
              <th>Kunde</th>
              <th>Dato</th>
              <th>Gyldig til</th>
              <th>Status</th>
            </tr>
          </thead>
          <tbody>
            {liste.rader.map((rad) => (
              <tr
                key={rad.tilbud.id}
                data-testid="tilbud-rad"
                className="tilbud-rad"
                onClick={() => settDialog({ type: 'detalj', tilbudId: rad.tilbud.id })}
              >
                <td className="tilbud-nummer">#{rad.tilbud.nummer}</td>
                <td>
                  {rad.tilbud.tittel}
                  {rad.prosjektnavn && <span className="tilbud-prosjekt">· {rad.prosjektnavn}</span>}
                </td>
                <td>{rad.kundenavn}</td>
                <td>{formater.datoEllerStrek(rad.tilbud.dato)}</td>
                <td>{formater.datoEllerStrek(rad.tilbud.gyldigTil)}</td>
                <td>
                  <TilbudStatusMerke rad={rad} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    );
  }

  const n = liste?.nokkeltall;
  return (
    <div className="visning visning-kolonne tilbud">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">
            <FilePen size={22} aria-hidden /> Tilbud
          </h1>
          <p className="dempet liten">
            Lag tilbud, send dem, og konverter til faktura når kunden aksepterer. Brukes typisk av håndverkere og
            konsulenter.
          </p>
        </div>
        <button type="button" className="btn-primary" onClick={() => settDialog({ type: 'ny' })}>
          <Plus size={14} aria-hidden /> Nytt tilbud
        </button>
      </header>

      {melding && (
        <div role="status" className="tilbud-melding">
          {melding}
        </div>
      )}
      <Feilboks melding={feil} />

      {n && n.totalt > 0 && (
        <div className="tilbud-nokkeltall">
          {(
            [
              ['Totalt', String(n.totalt)],
              ['Sendt', String(n.sendt)],
              ['Akseptert', String(n.akseptert)],
              ['Ble faktura', `${n.konverteringsrate}%`],
            ] as const
          ).map(([navn, verdi]) => (
            <div key={navn} className="card tilbud-nokkeltall-kort" data-testid={`nokkeltall-${navn}`}>
              <span className="dempet liten">{navn}</span>
              <strong>{verdi}</strong>
            </div>
          ))}
        </div>
      )}

      {innhold()}

      {dialog?.type === 'ny' && (
        <TilbudModal
          onLukk={() => settDialog(null)}
          onLagret={() => {
            settDialog(null);
            last();
          }}
        />
      )}
      {dialog?.type === 'detalj' && (
        <TilbudDetaljModal
          tilbudId={dialog.tilbudId}
          onLukk={() => settDialog(null)}
          onEndret={() => {
            settDialog(null);
            last();
          }}
          onKonvertert={konvertert}
        />
      )}
    </div>
  );
}
