import { CheckCircle, Download, Edit, ExternalLink, Mail, Receipt, RotateCcw } from 'lucide-react';
import { lazy, Suspense, useCallback, useEffect, useRef, useState } from 'react';
import { fakturaBokforing } from '../../data/fakturaBokforing';
import { fakturaListe, type FakturaDetalj } from '../../data/fakturaListe';
import { fakturaUtsending, type EpostUtkast } from '../../data/fakturaUtsending';
import { formater } from '../../widgets/formater';
import { Merkelapp } from '../../widgets/Kort';
import { Feilboks } from '../../widgets/Feilboks';
import { Dialogramme } from '../../dialoger/Dialogramme';
import { FakturaLinjeTabell } from './FakturaLinjeTabell';
import { InnbetalingModal } from './InnbetalingModal';
import { SendFakturaEpostModal } from './SendFakturaEpostModal';
import { radfarge } from './statusfarge';
import { lagrePdf } from './utsending';
import { feiltekst } from '../../data/feiltekst';
import { useLagring } from '../../widgets/useLagring';

const FakturaModal = lazy(() => import('../../dialoger/FakturaModal/FakturaModal'));

const BEKREFTELSE_MS = 3000;

export interface FakturaDetaljModalProps {
  fakturaId: number;
  onLukk: () => void;
  /** After every change, so the list reloads. */
  onEndret: () => void;
}

const langtTidspunkt = (iso: string) =>
  new Date(iso).toLocaleString('nb-NO', {
    day: 'numeric',
    month: 'long',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
  });

export const kreditnotaSporsmaal = (nummer: number) =>
  `Lag kreditnota for faktura ${nummer}?\n\nDette oppretter en ny faktura med negative beløp som kansellerer den opprinnelige, og bokfører motsatt regnskapseffekt. Originalfaktura får status «kreditert».`;

/** One invoice as stored, and the steps of its life: book, pay, credit, edit, PDF and e-mail. */
export function FakturaDetaljModal({ fakturaId, onLukk, onEndret }: FakturaDetaljModalProps) {
  const [detalj, settDetalj] = useState<FakturaDetalj | null>(null);
  // Every action: busy while it runs, its failure in the error box, the stored state shown after.
  const {
    feil,
    settFeil,
    lagrer: opptatt,
    lagre: utfor,
  } = useLagring(
    async (handling: () => Promise<string | null>) => {
      const tekst = await handling();
      if (tekst) bekreft(tekst);
      onEndret();
      await last();
    },
    undefined,
    { blir: true },
  );
  const [bekreftelse, settBekreftelse] = useState<string | null>(null);
  const [redigerer, settRedigerer] = useState(false);
  const [betaler, settBetaler] = useState(false);
  const [epost, settEpost] = useState<EpostUtkast | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  const last = useCallback(
    () =>
      fakturaListe.detalj(fakturaId).then(
        (d) => settDetalj(d),
        (e) => settFeil(feiltekst(e)),
      ),
    [fakturaId, settFeil],
  );
  useEffect(() => {
    void last();
  }, [last]);
  useEffect(() => () => clearTimeout(tidtaker.current), []);

  function bekreft(tekst: string) {
    clearTimeout(tidtaker.current);
    settBekreftelse(tekst);
    tidtaker.current = setTimeout(() => settBekreftelse(null), BEKREFTELSE_MS);
  }

  if (!detalj)
    return (
      <Dialogramme etikett="Faktura" className="fakturering-detalj" ulagret={false} onLukk={onLukk}>
        <div className="dialog-innhold">{feil ? <div className="feilboks">{feil}</div> : 'Laster...'}</div>
      </Dialogramme>
    );

  const { rad, handlinger } = detalj;
  const f = rad.faktura;
  const kreditnota = rad.kreditnotaOriginal !== null;

  const krediter = () => {
    if (!window.confirm(kreditnotaSporsmaal(f.nummer))) return;
    void utfor(async () => {
      await fakturaBokforing.krediterFaktura(f.id);
      return 'Kreditnota opprettet';
    });
  };
  const aapneEpost = () =>
    utfor(async () => {
      settEpost(await fakturaUtsending.epostUtkast(f.id));
      return null;
    });
  const pdf = (aapne: boolean) =>
    utfor(async () => {
      await lagrePdf(f.id, aapne, bekreft);
      return null;
    });

  return (
    <Dialogramme
      tittel={
        <>
          {kreditnota ? 'Kreditnota' : 'Faktura'} {f.nummer} <Merkelapp tekst={rad.statusTekst} farge={radfarge(rad)} />
        </>
      }
      etikett={`Faktura ${f.nummer}`}
      undertittel={
        <>
          {rad.kundenavn} · {formater.kroner(rad.totalsum)}
          {!kreditnota && <> · forfall {formater.datoKort(f.forfallsdato)}</>}
        </>
      }
      className="fakturering-detalj"
      ulagret={false}
      onLukk={onLukk}
      etter={
        <>
          {betaler && (
            <InnbetalingModal
              faktura={f}
              totalsum={rad.totalsum}
              onLukk={() => settBetaler(false)}
              onRegistrer={async (dato, bankkonto, senereDatoBekreftet) => {
                const nummer = await fakturaBokforing.registrerInnbetaling(f.id, bankkonto, dato, senereDatoBekreftet);
                settBetaler(false);
                void utfor(async () => `Innbetaling bokført som bilag ${nummer}`);
              }}
            />
          )}
          {epost && (
            <SendFakturaEpostModal
              fakturaId={f.id}
              nummer={f.nummer}
              utkast={epost}
              onLukk={() => settEpost(null)}
              onSendt={() => {
                settEpost(null);
                void utfor(async () => 'Faktura sendt på e-post ✓');
              }}
            />
          )}
          <Suspense fallback={null}>
            {redigerer && (
              <FakturaModal
                redigerer={{ faktura: f, linjer: detalj.linjer }}
                onLukk={() => settRedigerer(false)}
                onLagret={() => {
                  settRedigerer(false);
                  void utfor(async () => 'Faktura oppdatert ✓');
                }}
              />
            )}
          </Suspense>
        </>
      }
    >
      <div className="dialog-innhold">
        <div className="fakturering-handlinger">
          {handlinger.rediger && (
            <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => settRedigerer(true)}>
              <Edit size={14} aria-hidden /> Rediger
            </button>
          )}
          {handlinger.bokfor && (
            <button
              type="button"
              className="btn-primary"
              disabled={opptatt}
              onClick={() => utfor(async () => `Bokført som bilag ${await fakturaBokforing.bokforFaktura(f.id)}`)}
            >
              <Receipt size={14} aria-hidden /> Bokfør faktura
            </button>
          )}
          {handlinger.markerBetalt && (
            <button type="button" className="btn-primary" disabled={opptatt} onClick={() => settBetaler(true)}>
              <CheckCircle size={14} aria-hidden /> Marker som betalt
            </button>
          )}
          {handlinger.krediter && (
            <button type="button" className="btn-secondary" disabled={opptatt} onClick={krediter}>
              <RotateCcw size={14} aria-hidden /> Lag kreditnota
            </button>
          )}
          <button type="button" className="btn-secondary" disabled={opptatt} onClick={aapneEpost}>
            <Mail size={14} aria-hidden /> Send på e-post
          </button>
          <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => pdf(true)}>
            <ExternalLink size={14} aria-hidden /> Lagre og åpne PDF
          </button>
          <button type="button" className="btn-secondary" disabled={opptatt} onClick={() => pdf(false)}>
            <Download size={14} aria-hidden /> Lagre PDF som...
          </button>
          {f.bilagsnummer && <span className="fakturering-bilag">Bilag {f.bilagsnummer}</span>}
        </div>

        {f.epostSendtTidspunkt && (
          <div className="fakturering-banner">
            <Mail size={14} aria-hidden /> Sendt på e-post {langtTidspunkt(f.epostSendtTidspunkt)}
          </div>
        )}
        {rad.kreditnotaOriginal !== null && (
          <div className="fakturering-banner fakturering-banner--kreditnota">
            <RotateCcw size={14} aria-hidden /> Kreditnota — krediterer faktura nr. {rad.kreditnotaOriginal}
          </div>
        )}
        {rad.kreditertAv !== null && (
          <div className="fakturering-banner fakturering-banner--kreditnota">
            <RotateCcw size={14} aria-hidden /> Kreditert av kreditnota nr. {rad.kreditertAv}
          </div>
        )}
        {bekreftelse && (
          <div role="status" className="fakturering-bekreftelse">
            ✓ {bekreftelse}
          </div>
        )}
        <Feilboks melding={feil} />

        <FakturaLinjeTabell detalj={detalj} />
        {f.notat && <p className="fakturering-notat">{f.notat}</p>}
      </div>
    </Dialogramme>
  );
}
