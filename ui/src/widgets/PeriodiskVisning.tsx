// What the three periodic-posting sections share: the list loaded from the core, the post button
// that asks first and shows the run's outcome, deletion after a question, the editor opened on a
// card or empty, the card of one plan, asset or cost, and the warning of a purchase not in the
// books with the voucher dialog opened on it.
import { AlertTriangle, Plus } from 'lucide-react';
import { Suspense, useCallback, useEffect, useState, type ReactNode } from 'react';
import type { Bilagsforslag } from '../dialoger/dialogProps';
import { NyttBilagModal } from '../shell/dialoger';
import { formater } from './formater';
import { Feilboks } from './Feilboks';
import { Kjoreresultat, useKjoreresultat } from './Kjoreresultat';
import { DatoFlis, KortSlettKnapp, ListeKort, Merkelapp, type Farge } from './Kort';
import type { Bokforingskjoring, Kjopsforslag } from '../data/periodiskeKjoringer';
import './periodisk.css';
import { feiltekst } from '../data/feiltekst';

/** The list state of a section; `R` is the record its editor edits (undefined: no editor; null: a new one). */
export function usePeriodiskListe<O, R>(hent: () => Promise<O>) {
  const [oversikt, settOversikt] = useState<O | null>(null);
  const [feil, settFeil] = useState<string | null>(null);
  const [redigerer, settRedigerer] = useState<R | null | undefined>(undefined);
  const [bokforer, settBokforer] = useState(false);
  const [kjop, settKjop] = useState<Kjopsforslag | null>(null);
  const kjoring = useKjoreresultat();

  const last = useCallback(
    () =>
      hent()
        .then(settOversikt)
        .catch((e) => settFeil(feiltekst(e))),
    [hent],
  );
  useEffect(() => {
    void last();
  }, [last]);

  async function bokfor(sporsmaal: string, kjor: () => Promise<Bokforingskjoring>) {
    kjoring.nullstill();
    if (!window.confirm(sporsmaal)) return;
    settBokforer(true);
    try {
      kjoring.vis(await kjor());
    } catch (e) {
      kjoring.feilet(e);
    }
    settBokforer(false);
    await last();
  }

  async function slett(sporsmaal: string, slettIKjernen: () => Promise<unknown>) {
    settFeil(null);
    if (!window.confirm(sporsmaal)) return;
    try {
      await slettIKjernen();
      await last();
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  return {
    oversikt,
    feil,
    redigerer,
    bokforer,
    kjoring,
    bokfor,
    slett,
    kjop,
    /** "Bokfør kjøpet": the voucher dialog opens on the purchase. */
    bokforKjop: (k: Kjopsforslag | null) => settKjop(k),
    kjopBokfort: () => {
      settKjop(null);
      void last();
    },
    aapne: (r: R | null) => settRedigerer(r),
    lukk: () => settRedigerer(undefined),
    lagret: () => {
      settRedigerer(undefined);
      void last();
    },
  };
}

export interface PeriodiskVisningProps {
  tittel: string;
  undertittel: string;
  /** The post button, shown only when set. */
  bokfor?: { tekst: string; opptatt: boolean; onBokfor: () => void };
  nyTekst: string;
  /** The section's list state (usePeriodiskListe). */
  liste: {
    oversikt: unknown;
    feil: string | null;
    kjoring: { melding: string | null; feil: string[] };
    aapne: (r: null) => void;
    kjop: Kjopsforslag | null;
    bokforKjop: (k: Kjopsforslag | null) => void;
    kjopBokfort: () => void;
  };
  /** What an empty list shows. */
  tom: ReactNode;
  antall: number;
  /** The open editor, if any. */
  editor: ReactNode;
  children: ReactNode;
}

export function PeriodiskVisning(p: PeriodiskVisningProps) {
  const { oversikt, feil, kjoring, aapne, kjop, bokforKjop, kjopBokfort } = p.liste;
  const lastet = oversikt !== null;
  return (
    <div className="visning visning-kolonne visning-kolonne--smal">
      <header className="visning-hode periodisk-hode">
        <div>
          <h1 className="visning-tittel">{p.tittel}</h1>
          <p className="dempet periodisk-antall">{p.undertittel}</p>
        </div>
        <div className="periodisk-knapper">
          {p.bokfor && (
            <button type="button" className="btn-secondary" disabled={p.bokfor.opptatt} onClick={p.bokfor.onBokfor}>
              {p.bokfor.tekst}
            </button>
          )}
          <button type="button" className="btn-primary" onClick={() => aapne(null)}>
            <Plus size={14} aria-hidden /> {p.nyTekst}
          </button>
        </div>
      </header>
      <Kjoreresultat melding={kjoring.melding} feil={kjoring.feil} />
      <Feilboks melding={feil} />
      {!lastet && !feil && <p className="dempet">Laster...</p>}
      {lastet && p.antall === 0 && <div className="card periodisk-tom">{p.tom}</div>}
      {p.antall > 0 && <div className="periodisk-liste">{p.children}</div>}
      {p.editor}
      {kjop && (
        <Suspense fallback={null}>
          <NyttBilagModal
            initialFil={null}
            forslag={bilagsforslag(kjop)}
            onLukk={() => bokforKjop(null)}
            onLagret={kjopBokfort}
          />
        </Suspense>
      )}
    </div>
  );
}

// The purchase's lines from the core; the paying account is the owner's to choose.
function bilagsforslag(k: Kjopsforslag): Bilagsforslag {
  return { dato: k.dato, beskrivelse: k.beskrivelse, linjer: k.linjer };
}

/** The card's warning that its purchase voucher is missing, with the button that opens it prefilled. */
export function KjopVarsel({
  tekst,
  kjop,
  onBokfor,
}: {
  tekst: string;
  kjop: Kjopsforslag | null;
  onBokfor: (k: Kjopsforslag) => void;
}) {
  if (!kjop) return null;
  return (
    <div className="periodisk-kjop-varsel" data-testid="kjop-varsel">
      <AlertTriangle size={14} aria-hidden />
      <span>{`${tekst}: konto ${kjop.kontonummer} har ingen debet på minst ${formater.kroner(kjop.beloep)}.`}</span>
      <button
        type="button"
        className="btn-secondary"
        onClick={(e) => {
          e.stopPropagation();
          onBokfor(kjop);
        }}
      >
        Bokfør kjøpet
      </button>
    </div>
  );
}

export interface PeriodiskKortProps {
  testId: string;
  dato: string;
  farge: Farge;
  navn: string;
  merke: string;
  detaljer: string;
  /** Percent; the bar shows only when set. */
  framdrift?: number;
  beloep: string;
  beloepTekst?: string;
  /** A warning under the details (the purchase not in the books). */
  varsel?: ReactNode;
  onAapne: () => void;
  onSlett: () => void;
}

export function PeriodiskKort(p: PeriodiskKortProps) {
  return (
    <ListeKort onClick={p.onAapne}>
      <DatoFlis dato={p.dato} farge={p.farge} />
      <div className="periodisk-kort-midt" data-testid={p.testId}>
        <div className="periodisk-kort-navn">
          <strong>{p.navn}</strong>
          <Merkelapp tekst={p.merke} farge={p.farge} />
        </div>
        <div className="dempet periodisk-kort-detaljer">{p.detaljer}</div>
        {p.framdrift !== undefined && (
          <div className="periodisk-framdrift" aria-label={`${p.framdrift} %`}>
            <div style={{ width: `${p.framdrift}%` }} />
          </div>
        )}
        {p.varsel}
      </div>
      <div className="periodisk-kort-hoyre">
        <strong>{p.beloep}</strong>
        {p.beloepTekst && <span className="dempet">{p.beloepTekst}</span>}
      </div>
      <KortSlettKnapp tittel="Slett" className="periodisk-slett" onSlett={p.onSlett} />
    </ListeKort>
  );
}
