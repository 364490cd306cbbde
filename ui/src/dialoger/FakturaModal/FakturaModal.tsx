import { useEffect, useRef, useState } from 'react';
import {
  fakturaRedigering,
  type Redigeringssummer,
  type UfakturerteTimer,
  type Utkastlinje,
} from '../../data/fakturaRedigering';
import type { Kunde } from '../../data/kundeDb';
import type { Prosjekt } from '../../data/prosjektDb';
import { regler } from '../../data/regler';
import type { Desimal } from '../../data/verdier';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import type { FakturaModalProps } from '../dialogProps';
import { AvbrytKnapp, Dialogramme, RETT_MERKEDE_FELT } from '../Dialogramme';
import { Felt } from '../Felt';
import { IdValg } from '../IdValg';
import { FakturaLinjer } from './FakturaLinjer';
import { ProsjektValg } from './ProsjektValg';
import { erUrort, fraLagret, medNokkel, tilUtkast, tomLinje, type Redigeringslinje } from '../redigeringslinjer';
import './fakturaModal.css';
import { feiltekst } from '../../data/feiltekst';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { AVBRUTT, useLagring } from '../../widgets/useLagring';

const UGYLDIG = 'Velg kunde og legg til minst én gyldig linje.';
const BOKFORT_ADVARSEL =
  '⚠️ Denne fakturaen er bokført. Når du lagrer, reverseres det gamle bilaget (motbilag i samme periode) og et nytt bokføres — originalen bevares for sporbarhet.';
// The sums are asked for once the typing pauses briefly.
const SUM_VENTETID_MS = 120;

const erPositiv = (d: string) => !d.startsWith('-') && /[1-9]/.test(d);
const erIsoDato = (d: string) => /^\d{4}-\d{2}-\d{2}$/.test(d);

interface Sumgrunnlag {
  kundeId: number | null;
  utkastlinjer: Utkastlinje[];
  reverseCharge: boolean;
  nokler: string[];
}

interface Beregnet extends Redigeringssummer {
  /** The lines these sums answer, by key. */
  nokler: string[];
}

export default function FakturaModal({ onLukk, onLagret, redigerer }: FakturaModalProps) {
  const lagret = redigerer?.faktura;
  const bokfort = Boolean(lagret?.bilagsnummer);

  const [kunder, settKunder] = useState<Kunde[]>([]);
  const [prosjekter, settProsjekter] = useState<Prosjekt[]>([]);
  const [nummer, settNummer] = useState<number | null>(lagret?.nummer ?? null);
  const [kundeId, settKundeId] = useState<number | null>(lagret?.kundeId ?? null);
  const [fakturadato, settFakturadato] = useState(() => lagret?.fakturadato ?? '');
  const [fristTekst, settFristTekst] = useState('14');
  const [forfallsdato, settForfallsdato] = useState<string | null>(null);
  const [prosjektId, settProsjektId] = useState<number | null>(lagret?.prosjektId ?? null);
  const [prosjektVedHaand, settProsjektVedHaand] = useState(false);
  const [reverseCharge, settReverseCharge] = useState(lagret?.reverseCharge ?? false);
  const [deresReferanse, settDeresReferanse] = useState(lagret?.deresReferanse ?? '');
  const [notat, settNotat] = useState(lagret?.notat ?? '');
  const [linjer, settLinjer] = useState<Redigeringslinje[]>(() =>
    redigerer ? redigerer.linjer.map((l) => ({ ...fraLagret(l), linjeId: l.id })) : [tomLinje()],
  );
  const [ufakturerte, settUfakturerte] = useState<UfakturerteTimer | null>(null);
  const [antallImportert, settAntallImportert] = useState<number | null>(null);
  const [mvaSats, settMvaSats] = useState<Desimal>('0');
  const [beregnet, settBeregnet] = useState<Beregnet | null>(null);
  const { feil, settFeil, lagrer, lagre: lagreGyldig } = useLagring(lagreFaktura, onLagret);
  const [ugyldigeFelt, settUgyldigeFelt] = useState(false);
  const beregning = useRef(0);
  // The opening data is read once per dialog, for the invoice it was opened with.
  const aapnetMed = useRef(lagret);

  useSisteSvar(
    () => {
      const lagret = aapnetMed.current;
      return fakturaRedigering.aapne(
        lagret ? { fakturadato: lagret.fakturadato, forfallsdato: lagret.forfallsdato } : undefined,
      );
    },
    [],
    {
      svar: (a) => {
        const lagret = aapnetMed.current;
        settKunder(a.kunder);
        settProsjekter(a.prosjekter);
        settMvaSats(a.standardMvaSats);
        if (!lagret) {
          settNummer(a.nesteFakturanummer);
          // A date the owner typed while the answer was on its way stands.
          settFakturadato((d) => d || a.iDag);
          // The one line takes the company's rate while it is untouched.
          settLinjer((ls) => ls.map((l) => (erUrort(l) ? { ...l, mvaSats: a.standardMvaSats } : l)));
        }
        settFristTekst(String(a.betalingsfristDager));
      },
      feil: settFeil,
    },
  );

  // The chosen project's unbilled hours; "(ingen)" empties the list.
  useEffect(() => {
    if (prosjektId === null) settUfakturerte(null);
  }, [prosjektId]);
  useSisteSvar(prosjektId === null ? null : () => fakturaRedigering.ufakturerteTimer(prosjektId), [prosjektId], {
    svar: settUfakturerte,
    feil: settFeil,
  });

  const utkastlinjer = linjer.map(tilUtkast);
  // Every input of the sums as one value, so they are asked for again only when one of them changes.
  const grunnlag = JSON.stringify({ kundeId, utkastlinjer, reverseCharge, nokler: linjer.map((l) => l.nokkel) });

  useEffect(() => {
    const kall = ++beregning.current;
    const inn = JSON.parse(grunnlag) as Sumgrunnlag;
    const tidtaker = setTimeout(() => {
      fakturaRedigering
        .beregn(inn.kundeId, inn.utkastlinjer, inn.reverseCharge)
        .then((s) => kall === beregning.current && settBeregnet({ ...s, nokler: inn.nokler }))
        .catch((e) => kall === beregning.current && settFeil(feiltekst(e)));
    }, SUM_VENTETID_MS);
    return () => clearTimeout(tidtaker);
  }, [grunnlag, settFeil]);

  // The last answer holds while the next is on its way, so the buttons do not flicker as the owner
  // types; the save itself is checked again by the core.
  const gyldig = (beregnet?.gyldig ?? false) && !ugyldigeFelt;
  const betalingsfristDager = Number.parseInt(fristTekst, 10) || 0;
  // The due date the save will write, by the core's rule.
  useSisteSvar(
    erIsoDato(fakturadato) ? () => regler.forfallsdato(fakturadato, betalingsfristDager) : null,
    [fakturadato, betalingsfristDager],
    { svar: settForfallsdato, feil: () => settForfallsdato(null) },
  );
  const forfall = erIsoDato(fakturadato) && forfallsdato ? formater.datoKort(forfallsdato) : '—';

  function linjesum(nokkel: string) {
    const i = beregnet?.nokler.indexOf(nokkel) ?? -1;
    return i >= 0 ? beregnet!.linjesummer[i] : '0';
  }

  function endreLinje(nokkel: string, endring: Partial<Utkastlinje>) {
    settFeil(null);
    settLinjer((ls) => ls.map((l) => (l.nokkel === nokkel ? { ...l, ...endring } : l)));
  }

  function velgKunde(id: number | null) {
    settKundeId(id);
    if (redigerer || id === null) return;
    const kunde = kunder.find((k) => k.id === id);
    if (kunde) settFristTekst(String(kunde.betalingsfristDager));
    if (!prosjektVedHaand && prosjektId === null) {
      const forste = prosjekter.find((p) => p.kundeId === id);
      if (forste) settProsjektId(forste.id);
    }
  }

  function velgProsjekt(id: number | null) {
    settProsjektVedHaand(true);
    settProsjektId(id);
  }

  // Each imported line keeps the ids of its entries, so the core marks exactly the entries whose
  // lines are saved, whatever the owner then changes in their text or price.
  function importerTimer() {
    if (!ufakturerte || ufakturerte.ider.length === 0 || antallImportert !== null) return;
    settLinjer((ls) => [...ls.filter((l) => !erUrort(l)), ...ufakturerte.linjer.map(medNokkel)]);
    settAntallImportert(ufakturerte.ider.length);
  }

  // Booking (or rebooking a booked invoice) with a 0 % line of a VAT-registered company asks first.
  async function nullMvaGodtatt(bokforer: boolean): Promise<boolean> {
    if (!bokforer) return true;
    const { nullMvaAdvarsel } = await fakturaRedigering.beregn(kundeId, utkastlinjer, reverseCharge);
    return nullMvaAdvarsel === null || window.confirm(nullMvaAdvarsel);
  }

  async function lagreFaktura(bokfor: boolean) {
    if (!(await nullMvaGodtatt(bokfor || bokfort))) return AVBRUTT;
    return fakturaRedigering.lagre({
      fakturaId: lagret?.id ?? null,
      kundeId,
      fakturadato,
      betalingsfristDager,
      prosjektId,
      deresReferanse,
      notat,
      reverseCharge,
      linjer: utkastlinjer,
      bokfor,
    });
  }

  function lagre(bokfor: boolean) {
    if (!gyldig) settFeil(ugyldigeFelt ? RETT_MERKEDE_FELT : UGYLDIG);
    else if (!lagret && nummer === null) settFeil('Kunne ikke generere fakturanummer.');
    else void lagreGyldig(bokfor);
  }

  const tittel = lagret ? `Rediger faktura ${lagret.nummer}` : 'Ny faktura';

  return (
    <Dialogramme
      tittel={tittel}
      merke={<span className="faktura-nummer">{`Nr. ${nummer ?? '...'}`}</span>}
      className="faktura-modal"
      onLukk={onLukk}
      onUgyldigeFelt={settUgyldigeFelt}
    >
      <div className="dialog-innhold">
        {bokfort && <div className="faktura-advarsel">{BOKFORT_ADVARSEL}</div>}

        <div className="faktura-hode">
          <Felt etikett="Kunde *">
            <IdValg
              valg={kunder}
              verdi={kundeId}
              tomTekst="Velg kunde..."
              onVelg={(id) => {
                settFeil(null);
                velgKunde(id);
              }}
            />
          </Felt>
          <Felt etikett="Fakturadato">
            <input
              type="date"
              className="input"
              value={fakturadato}
              onChange={(e) => settFakturadato(e.target.value)}
            />
          </Felt>
          <Felt etikett="Betalingsfrist (dager)">
            <input
              type="number"
              className="input"
              min={1}
              max={90}
              value={fristTekst}
              onChange={(e) => settFristTekst(e.target.value)}
            />
            <span className="felt-hint" data-testid="forfall">{`Forfall: ${forfall}`}</span>
          </Felt>
        </div>

        {prosjekter.length > 0 && (
          <ProsjektValg
            prosjekter={prosjekter}
            prosjektId={prosjektId}
            onVelg={velgProsjekt}
            ufakturerte={ufakturerte}
            antallImportert={antallImportert}
            onImporter={importerTimer}
          />
        )}

        <label className="faktura-omvendt">
          <input type="checkbox" checked={reverseCharge} onChange={(e) => settReverseCharge(e.target.checked)} />
          <span>
            <strong>Omvendt avgiftsplikt (bygg)</strong>
            <span className="felt-hint">
              Brukes når underleverandør fakturerer hovedentreprenør for byggetjenester (mval § 11-1). MVA tvinges til
              0% på alle linjer, og fakturaen får obligatorisk tekst om at kjøper skal beregne mva.
            </span>
          </span>
        </label>

        <Felt etikett="Deres referanse (valgfritt)">
          <input
            className="input"
            value={deresReferanse}
            placeholder="F.eks. bestillingsnummer"
            onChange={(e) => settDeresReferanse(e.target.value)}
          />
        </Felt>

        <FakturaLinjer
          linjer={linjer}
          linjesum={linjesum}
          reverseCharge={reverseCharge}
          onEndre={endreLinje}
          onLeggTil={() => settLinjer((ls) => [...ls, tomLinje(mvaSats)])}
          onFjern={(nokkel) => settLinjer((ls) => ls.filter((l) => l.nokkel !== nokkel))}
        />

        <dl className="faktura-summer">
          <div>
            <dt>Sum eks. MVA</dt>
            <dd data-testid="sum-eks-mva">{formater.kroner(beregnet?.sumEksMva ?? '0')}</dd>
          </div>
          {beregnet && erPositiv(beregnet.sumMva) && (
            <div>
              <dt>MVA</dt>
              <dd data-testid="sum-mva">{formater.kroner(beregnet.sumMva)}</dd>
            </div>
          )}
          <div className="faktura-aa-betale">
            <dt>Å betale</dt>
            <dd data-testid="totalsum">{formater.kroner(beregnet?.totalsum ?? '0')}</dd>
          </div>
        </dl>

        <Felt etikett="Notat (vises på faktura)">
          <textarea className="input" rows={2} value={notat} onChange={(e) => settNotat(e.target.value)} />
        </Felt>

        {ugyldigeFelt && <p className="dempet liten">{RETT_MERKEDE_FELT}</p>}
        <Feilboks melding={feil} />

        <div className="faktura-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <div className="dialog-knapper">
            {bokfort ? (
              <button type="button" className="btn-primary" disabled={lagrer || !gyldig} onClick={() => lagre(false)}>
                {lagrer ? 'Lagrer...' : 'Lagre endringer (rebokføres)'}
              </button>
            ) : (
              <>
                <button
                  type="button"
                  className="btn-secondary"
                  disabled={lagrer || !gyldig}
                  onClick={() => lagre(false)}
                >
                  Lagre kladd
                </button>
                <button type="button" className="btn-primary" disabled={lagrer || !gyldig} onClick={() => lagre(true)}>
                  {lagrer ? 'Lagrer...' : 'Lagre og bokfør'}
                </button>
              </>
            )}
          </div>
        </div>
      </div>
    </Dialogramme>
  );
}
