import { useEffect, useRef, useState } from 'react';
import { Felt } from '../../dialoger/Felt';
import { lesSomBase64 } from '../../data/lagring';
import type { FastKostnadFrekvens } from '../../data/fastKostnadDb';
import { fasteKostnader, type Kostnadsvisning, type Kvitteringsendring } from '../../data/fasteKostnader';
import { regler, type Frekvens } from '../../data/regler';
import type { Desimal } from '../../data/verdier';
import { BeloepInput } from '../../widgets/BeloepInput';
import { KontoFelt } from '../../widgets/KontoValg';
import { AktivBoks, DatoFelt, PeriodiskEditor, TekstFelt } from '../../widgets/PeriodiskEditor';
import { useLagring } from '../../widgets/useLagring';
import { useKontolister } from '../../widgets/useKontolister';
import { useIDag } from '../../widgets/useIDag';
import { privatKort } from './betalingskontoer';
import { feiltekst } from '../../data/feiltekst';
import { formater } from '../../widgets/formater';

export interface FastKostnadEditorProps {
  /** The cost to change, or null for a new one. */
  visning: Kostnadsvisning | null;
  onLagret: () => void;
  onLukk: () => void;
}

const SATSER = [
  { verdi: '0', navn: 'Ingen' },
  { verdi: '15', navn: '15%' },
  { verdi: '25', navn: '25%' },
];

interface Kvittering {
  filnavn: string;
  storrelse: number;
}

export default function FastKostnadEditor({ visning, onLagret, onLukk }: FastKostnadEditorProps) {
  const k = visning?.kostnad ?? null;
  const [navn, settNavn] = useState(k?.navn ?? '');
  const [leverandor, settLeverandor] = useState(k?.leverandor ?? '');
  const [beloep, settBeloep] = useState<Desimal | null>(k?.beloep ?? null);
  const [mvaSats, settMvaSats] = useState(k?.mvaSats ?? '25');
  const [frekvens, settFrekvens] = useState<FastKostnadFrekvens>(k?.frekvens ?? 'manedlig');
  const [kontoNr, settKontoNr] = useState(k?.kontoNr ?? 6552);
  const [motkontoNr, settMotkontoNr] = useState(k?.motkontoNr ?? 2061);
  const [nesteForfall, settNesteForfall] = useState(k?.nesteForfall ?? '');
  const [aktiv, settAktiv] = useState(k?.aktiv ?? true);
  const [kvittering, settKvittering] = useState<Kvittering | null>(
    k && visning && visning.kvitteringStorrelse > 0
      ? { filnavn: k.standardKvitteringFilnavn, storrelse: visning.kvitteringStorrelse }
      : null,
  );
  // Set only when the receipt was uploaded or removed in this editing.
  const [endring, settEndring] = useState<Kvitteringsendring | undefined>(undefined);
  const [frekvenser, settFrekvenser] = useState<Frekvens[]>([]);
  const velger = useRef<HTMLInputElement>(null);
  const lagring = useLagring(
    () =>
      fasteKostnader.lagre(
        {
          ...(k ? { id: k.id } : {}),
          navn,
          leverandor,
          beloep: beloep ?? '0',
          mvaSats,
          kontoNr,
          motkontoNr,
          frekvens,
          nesteForfall,
          aktiv,
          notater: k?.notater ?? '',
        },
        endring,
      ),
    onLagret,
  );
  const { settFeil } = lagring;
  const kontoer = useKontolister(settFeil);
  useIDag((dag) => settNesteForfall((d) => d || dag));

  useEffect(() => {
    regler.tabeller().then(
      (t) => settFrekvenser(t.fastKostnadFrekvenser),
      (e) => settFeil(feiltekst(e)),
    );
  }, [settFeil]);

  async function lastOpp(fil: File) {
    settFeil(null);
    try {
      const data = await lesSomBase64(fil);
      // The core takes the type from the name's extension.
      settEndring({ data, filnavn: fil.name || 'kvittering.pdf', mimeType: '' });
      settKvittering({ filnavn: fil.name || 'kvittering.pdf', storrelse: fil.size });
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  const tittel = `${k ? 'Rediger' : 'Ny'} fast kostnad`;
  return (
    <PeriodiskEditor tittel={tittel} onLukk={onLukk} lagring={lagring}>
      <div className="periodisk-rad">
        <TekstFelt etikett="Navn *" hint="F.eks. Spotify Premium" verdi={navn} onEndre={settNavn} />
        <TekstFelt etikett="Leverandør" hint="F.eks. Spotify AB" verdi={leverandor} onEndre={settLeverandor} />
      </div>
      <div className="periodisk-rad">
        <Felt etikett="Beløp (eks. mva)">
          <BeloepInput value={beloep} onChange={settBeloep} placeholder="0,00" />
        </Felt>
        <Felt etikett="MVA-sats">
          <select className="input" value={mvaSats} onChange={(e) => settMvaSats(e.target.value)}>
            {SATSER.map((s) => (
              <option key={s.verdi} value={s.verdi}>
                {s.navn}
              </option>
            ))}
          </select>
        </Felt>
        <Felt etikett="Frekvens">
          <select
            className="input"
            value={frekvens}
            onChange={(e) => settFrekvens(e.target.value as FastKostnadFrekvens)}
          >
            {frekvenser.length === 0 && <option value={frekvens}>{frekvens}</option>}
            {frekvenser.map((f) => (
              <option key={f.verdi} value={f.verdi}>
                {f.navn}
              </option>
            ))}
          </select>
        </Felt>
      </div>
      <div className="periodisk-rad">
        <KontoFelt
          etikett="Kostnadskonto (debet)"
          kontoer={kontoer}
          utvalg="kostnad"
          verdi={kontoNr}
          onChange={settKontoNr}
          ny={!k}
        />
        <KontoFelt
          etikett="Hvordan betaler du? (motkonto)"
          kontoer={kontoer}
          utvalg="betaling"
          verdi={motkontoNr}
          onChange={settMotkontoNr}
          ny={!k}
          tillegg={privatKort}
        />
      </div>
      <p className="dempet periodisk-notis">
        💡 Velger du <code>2061 Privatinnskudd</code> bokføres det som om du har skutt inn private midler i firmaet
        (vanlig for ENK uten bedriftskort).
      </p>
      <div className="periodisk-rad">
        <DatoFelt etikett="Neste forfall" verdi={nesteForfall} onEndre={settNesteForfall} />
      </div>
      <AktivBoks tekst="Aktiv (vises i listen og foreslås for bokføring)" verdi={aktiv} onEndre={settAktiv} />
      <div className="periodisk-beregnet">
        <strong>Standard-kvittering</strong>
        <p className="dempet">
          Last opp én kvittering (f.eks. årlig samle-kvittering eller kontrakt) — den kobles automatisk til hvert bilag
          som genereres for denne faste kostnaden.
        </p>
        {kvittering ? (
          <div className="periodisk-kvittering" data-testid="standard-kvittering">
            <span>{kvittering.filnavn}</span>
            <span className="dempet">{`${formater.bytestorrelse(kvittering.storrelse)} · vedlegges automatisk`}</span>
            <button
              type="button"
              className="btn-secondary"
              onClick={() => {
                settKvittering(null);
                settEndring({ data: null });
              }}
            >
              Fjern kvittering
            </button>
          </div>
        ) : (
          <button type="button" className="btn-secondary" onClick={() => velger.current?.click()}>
            Last opp kvittering...
          </button>
        )}
        <input
          ref={velger}
          type="file"
          hidden
          accept=".pdf,.png,.jpg,.jpeg,.heic"
          data-testid="kvittering-velger"
          onChange={(e) => {
            const fil = e.target.files?.[0];
            e.target.value = '';
            if (fil) void lastOpp(fil);
          }}
        />
      </div>
    </PeriodiskEditor>
  );
}
