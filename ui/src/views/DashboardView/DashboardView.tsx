import {
  AlertTriangle,
  Camera,
  FilePlus,
  FileText,
  Inbox,
  Landmark,
  Smartphone,
  Sparkles,
  TrendingUp,
} from 'lucide-react';
import { lazy, Suspense, useCallback, useEffect, useRef, useState } from 'react';
import { dashboard, type Oversikt } from '../../data/dashboard';
import { FakturaModal, NyttBilagModal } from '../../shell/dialoger';
import { Feilboks } from '../../widgets/Feilboks';
import { IbAvvikVarsel } from '../../widgets/IbAvvikVarsel';
import { formater } from '../../widgets/formater';
import { AiAktivitetPanel } from './AiAktivitetPanel';
import { FasteKostnaderForfallKort } from './FasteKostnaderForfallKort';
import { ForfalteFakturaerKort } from './ForfalteFakturaerKort';
import { InntektKostnadGraf } from './InntektKostnadGraf';
import { NokkeltallKort, type Endringslinje } from './NokkeltallKort';
import { SkatteavsetningKort } from './SkatteavsetningKort';
import './dashboard.css';
import { feiltekst } from '../../data/feiltekst';
import { sendVinduhendelse } from '../../shell/vinduhendelser';

const AiOppsettModal = lazy(() => import('./AiOppsettModal'));

type Dialog = 'faktura' | 'bilag' | 'ai' | null;

const antallFakturaer = (n: number) => formater.antallAv(n, 'faktura', 'fakturaer');

function omsetningsendring(p: number | null): Endringslinje | undefined {
  if (p === null) return undefined;
  return { tekst: `${p > 0 ? '+' : ''}${p}% mot ifjor`, farge: p < 0 ? 'roed' : 'groenn' };
}

function Plassholdere() {
  return (
    <div className="dashboard-laster" aria-busy="true" aria-label="Laster oversikten">
      <div className="plassholder-blokk plassholder-tittel" />
      <div className="nokkeltall-rad">
        {[0, 1, 2, 3].map((i) => (
          <div key={i} className="plassholder-blokk plassholder-flis" />
        ))}
      </div>
      <div className="plassholder-blokk plassholder-graf" />
    </div>
  );
}

/** The start screen: this year's figures, the last 12 months, what is owed and due, and the AI drafts. */
export default function DashboardView() {
  const [oversikt, settOversikt] = useState<Oversikt | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [dialog, settDialog] = useState<Dialog>(null);
  const siste = useRef(0);

  // Only the latest request's answer is shown; a failure says so and offers another try.
  const last = useCallback(() => {
    const nr = ++siste.current;
    dashboard.oversikt().then(
      (o) => {
        if (nr !== siste.current) return;
        settOversikt(o);
        settFeil(null);
      },
      (e: unknown) => {
        if (nr === siste.current) settFeil(feiltekst(e));
      },
    );
  }, []);
  useEffect(() => {
    last();
    return () => {
      siste.current += 1;
    };
  }, [last]);

  const lagret = () => {
    settDialog(null);
    last();
  };

  const feilboks = feil && (
    <div className="dashboard-feil">
      <Feilboks melding={`Kunne ikke laste oversikten: ${feil}`} />
      <button type="button" className="btn-secondary" onClick={last}>
        Prøv igjen
      </button>
    </div>
  );

  if (!oversikt)
    return (
      <section className="visning dashboard" data-seksjon="dashboard">
        {feilboks || <Plassholdere />}
      </section>
    );

  const o = oversikt;
  const ingenForfalte = o.forfalteFakturaer.length === 0;
  return (
    <section className="visning dashboard" data-seksjon="dashboard">
      <header className="visning-hode">
        <div>
          <h1 className="visning-tittel">{o.firmaNavn || 'Oversikt'}</h1>
          <p className="dempet liten">{`Oversikt for ${o.aar} · Oppdatert ${formater.datoLang(o.iDag)}`}</p>
        </div>
        <button type="button" className="btn-secondary" onClick={() => settDialog('ai')}>
          <Sparkles size={14} aria-hidden /> Før regnskapet med AI
        </button>
      </header>
      {feilboks}
      <IbAvvikVarsel aar={o.aar} oppdatert={o} />

      <AiAktivitetPanel onEndret={last} />

      <div className="nokkeltall-rad">
        <NokkeltallKort
          tittel="Bankbalanse"
          verdi={formater.kroner(o.bankSaldo)}
          ikon={<Landmark size={18} />}
          farge="blaa"
        />
        <NokkeltallKort
          tittel="Omsetning i år"
          verdi={formater.kroner(o.omsetning)}
          ikon={<TrendingUp size={18} />}
          farge="groenn"
          endring={omsetningsendring(o.endringProsent)}
        />
        <NokkeltallKort
          tittel="Til mottakelse"
          verdi={formater.kroner(o.ikkeForfalteSum)}
          ikon={<Inbox size={18} />}
          farge="oransje"
          endring={{ tekst: antallFakturaer(o.ikkeForfalteFakturaer.length), farge: 'graa' }}
        />
        <NokkeltallKort
          tittel="Forfalte"
          verdi={ingenForfalte ? '✓' : formater.kroner(o.forfalteSum)}
          ikon={<AlertTriangle size={18} />}
          farge={ingenForfalte ? 'graa' : 'roed'}
          endring={{
            tekst: ingenForfalte ? 'Alt er betalt' : antallFakturaer(o.forfalteFakturaer.length),
            farge: 'graa',
          }}
        />
      </div>

      <InntektKostnadGraf maaneder={o.maaneder} inntekt={o.inntekt12} kostnad={o.kostnad12} resultat={o.resultat12} />

      <div className="dashboard-kortrad">
        <SkatteavsetningKort skatt={o.skatt} aar={o.aar} />
        <ForfalteFakturaerKort fakturaer={o.forfalteFakturaer} />
        <FasteKostnaderForfallKort kostnader={o.nesteFasteKostnader} />
      </div>

      <section className="card dashboard-kort" aria-label="Hurtighandlinger">
        <h2>Hurtighandlinger</h2>
        <div className="hurtighandlinger">
          <button type="button" className="btn-secondary" onClick={() => settDialog('faktura')}>
            <FileText size={14} aria-hidden /> Ny faktura
          </button>
          <button type="button" className="btn-secondary" onClick={() => settDialog('bilag')}>
            <FilePlus size={14} aria-hidden /> Nytt bilag
          </button>
          <button
            type="button"
            className="btn-secondary"
            title="Nytt bilag har OCR-knapp"
            onClick={() => settDialog('bilag')}
          >
            <Camera size={14} aria-hidden /> OCR kvittering
          </button>
          <button
            type="button"
            className="btn-secondary"
            title="Generer QR-kode og ta bilde med telefonen"
            onClick={() => sendVinduhendelse('aapneMobilKvittering')}
          >
            <Smartphone size={14} aria-hidden /> Send fra mobil
          </button>
        </div>
      </section>

      <Suspense fallback={null}>
        {dialog === 'faktura' && <FakturaModal onLukk={() => settDialog(null)} onLagret={lagret} />}
        {dialog === 'bilag' && <NyttBilagModal initialFil={null} onLukk={() => settDialog(null)} onLagret={lagret} />}
        {dialog === 'ai' && <AiOppsettModal onLukk={() => settDialog(null)} />}
      </Suspense>
    </section>
  );
}
