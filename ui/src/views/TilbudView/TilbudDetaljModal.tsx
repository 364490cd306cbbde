import { Check, Edit, FileText, Send, Trash2, X } from 'lucide-react';
import { useCallback, useEffect, useState } from 'react';
import { tilbudDb } from '../../data/tilbudDb';
import { tilbudListe, type TilbudDetalj } from '../../data/tilbudListe';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { Dialogramme } from '../../dialoger/Dialogramme';
import TilbudModal from './TilbudModal';
import { TilbudStatusMerke } from './TilbudStatusMerke';
import { fakturaHenvisning } from './tilbudStatus';
import { feiltekst } from '../../data/feiltekst';
import { useLagring } from '../../widgets/useLagring';

export interface TilbudDetaljModalProps {
  tilbudId: number;
  onLukk: () => void;
  /** After a status step, an edit or a deletion: the list reloads and the detail closes. */
  onEndret: () => void;
  /** Told the number of the invoice the quote became. */
  onKonvertert: (fakturanummer: number | null) => void;
}

/** One quote as stored, and the steps its status offers. */
export function TilbudDetaljModal({ tilbudId, onLukk, onEndret, onKonvertert }: TilbudDetaljModalProps) {
  const [detalj, settDetalj] = useState<TilbudDetalj | null>(null);
  const {
    feil,
    settFeil,
    lagrer: opptatt,
    lagre: utfor,
  } = useLagring(async (handling: () => Promise<void>) => {
    try {
      await handling();
    } catch (e) {
      settBekrefter(false);
      throw e;
    }
  });
  const [bekrefter, settBekrefter] = useState(false);
  const [redigerer, settRedigerer] = useState(false);

  const last = useCallback(
    () => tilbudListe.detalj(tilbudId).then(settDetalj, (e) => settFeil(feiltekst(e))),
    [tilbudId, settFeil],
  );
  useEffect(() => {
    void last();
  }, [last]);

  if (!detalj)
    return (
      <Dialogramme etikett="Tilbud" className="tilbud-detalj" ulagret={false} onLukk={onLukk}>
        <div className="dialog-innhold">{feil ? <Feilboks melding={feil} /> : 'Laster…'}</div>
      </Dialogramme>
    );

  const { rad, handlinger: h, summer } = detalj;
  const t = rad.tilbud;

  if (redigerer)
    return <TilbudModal redigerer={{ tilbud: t, linjer: detalj.linjer }} onLukk={onLukk} onLagret={onEndret} />;

  const status = (til: 'sendt' | 'akseptert' | 'avslatt') =>
    utfor(async () => {
      await tilbudDb.oppdaterStatus(t.id, til);
      onEndret();
    });
  const slett = () => {
    if (!window.confirm('Slette tilbudet permanent?')) return;
    void utfor(async () => {
      await tilbudDb.slett(t.id);
      onEndret();
    });
  };
  const konverter = () =>
    utfor(async () => {
      await tilbudDb.konverterTilFaktura(t.id);
      onKonvertert((await tilbudListe.detalj(t.id)).rad.fakturanummer);
    });

  return (
    <Dialogramme
      tittel={t.tittel}
      etikett={`Tilbud #${t.nummer}`}
      merke={
        <span>
          #{t.nummer} <TilbudStatusMerke rad={rad} />
        </span>
      }
      undertittel={
        <>
          {rad.kundenavn}
          {rad.prosjektnavn && ` · prosjekt: ${rad.prosjektnavn}`}
        </>
      }
      className="tilbud-detalj"
      ulagret={false}
      onLukk={onLukk}
    >
      <div className="dialog-innhold">
        <div className="tilbud-datoer">
          <div className="card">
            <span className="dempet liten">Tilbudsdato</span>
            <strong>{formater.datoEllerStrek(t.dato)}</strong>
          </div>
          <div className="card">
            <span className="dempet liten">Gyldig til</span>
            <strong>{formater.datoEllerStrek(t.gyldigTil)}</strong>
          </div>
        </div>

        {t.beskrivelse && <p className="tilbud-intro">{t.beskrivelse}</p>}

        <table className="tilbud-linjetabell">
          <thead>
            <tr>
              <th>Beskrivelse</th>
              <th className="tall">Antall</th>
              <th className="tall">Pris</th>
              <th className="tall">Sum</th>
            </tr>
          </thead>
          <tbody>
            {detalj.linjer.map((l) => (
              <tr key={l.id} data-testid="tilbud-detalj-linje">
                <td>
                  {l.beskrivelse}
                  {Number(l.mvaSats) > 0 && <span className="dempet"> ({l.mvaSats}% mva)</span>}
                  {Number(l.rabattProsent) !== 0 && <span className="tilbud-rabatt"> −{l.rabattProsent}%</span>}
                </td>
                <td className="tall">
                  {l.antall} {l.enhet}
                </td>
                <td className="tall">{formater.heleKroner(l.pris)}</td>
                <td className="tall">{formater.heleKroner(l.netto)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <td colSpan={3}>Netto:</td>
              <td className="tall">{formater.heleKroner(summer.netto)}</td>
            </tr>
            <tr>
              <td colSpan={3}>MVA:</td>
              <td className="tall">{formater.heleKroner(summer.mva)}</td>
            </tr>
            <tr>
              <td colSpan={3}>
                <strong>Total:</strong>
              </td>
              <td className="tall" data-testid="tilbud-total">
                <strong>{formater.heleKroner(summer.brutto)}</strong>
              </td>
            </tr>
          </tfoot>
        </table>

        {t.notat && (
          <div className="tilbud-notat">
            <span className="dempet liten">Internt notat</span>
            <p>{t.notat}</p>
          </div>
        )}

        {t.status === 'konvertert' && (
          <div className="tilbud-banner">
            {fakturaHenvisning('Konvertert til faktura', rad.fakturanummer)}. Tilbudet kan ikke endres.
          </div>
        )}

        <Feilboks melding={feil} />

        {bekrefter ? (
          <div className="tilbud-bekreft" role="group" aria-label="Konverter til faktura">
            <p>
              Lager en ny faktura med samme linjer som tilbudet. Tilbudet markeres som "konvertert" og kan ikke lenger
              endres.
            </p>
            <div className="dialog-knapper">
              <button type="button" className="btn-primary" disabled={opptatt} onClick={konverter}>
                Ja, konverter
              </button>
              <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => settBekrefter(false)}>
                Avbryt
              </button>
            </div>
          </div>
        ) : (
          <div className="tilbud-handlinger">
            {h.markerSendt && (
              <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => status('sendt')}>
                <Send size={14} aria-hidden /> Marker som sendt
              </button>
            )}
            {h.aksepter && (
              <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => status('akseptert')}>
                <Check size={14} aria-hidden /> Akseptert
              </button>
            )}
            {h.avslaa && (
              <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => status('avslatt')}>
                <X size={14} aria-hidden /> Avslått
              </button>
            )}
            {h.konverter && (
              <button type="button" className="btn-primary" disabled={opptatt} onClick={() => settBekrefter(true)}>
                <FileText size={14} aria-hidden /> Konverter til faktura
              </button>
            )}
            <span className="tilbud-handlinger-hoyre">
              {h.rediger && (
                <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => settRedigerer(true)}>
                  <Edit size={14} aria-hidden /> Rediger
                </button>
              )}
              {h.slett && (
                <button type="button" className="btn-secondary" disabled={opptatt} onClick={slett}>
                  <Trash2 size={14} aria-hidden /> Slett
                </button>
              )}
            </span>
          </div>
        )}
      </div>
    </Dialogramme>
  );
}
