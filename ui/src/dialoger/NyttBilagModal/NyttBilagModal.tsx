import { FileText, Loader2, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { bilagDb } from '../../data/bilagDb';
import { bilagsskjema, type Balanse, type Mvakontroll, type Skjemalinje } from '../../data/bilagTjeneste';
import { mva, type MvaKode } from '../../data/mva';
import type { Konto } from '../../data/kontoDb';
import { prosjektDb, type Prosjekt } from '../../data/prosjektDb';
import type { LestKvittering } from '../../data/kvitteringer';
import { BeloepInput } from '../../widgets/BeloepInput';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { useIDag } from '../../widgets/useIDag';
import type { NyttBilagModalProps } from '../dialogProps';
import { AvbrytKnapp, Dialogramme, RETT_MERKEDE_FELT } from '../Dialogramme';
import { FjernLinjeKnapp, LinjerHode } from '../Linjetabell';
import { Felt } from '../Felt';
import { IdValg } from '../IdValg';
import { lesSomBase64 } from '../../data/lagring';
import { KontoVelger } from './KontoVelger';
import { MvaKodeValg } from './MvaKodeValg';
import { hentKontolister } from './kontoSok';
import { KvitteringDropSone } from './KvitteringDropSone';
import { Lesekort } from './Lesekort';
import { useKvitteringslesing } from './useKvitteringslesing';
import { ValutaBanner, type Valutafunn } from './ValutaBanner';
import './nyttBilag.css';
import { feiltekst } from '../../data/feiltekst';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { useLagring } from '../../widgets/useLagring';

interface Linje extends Skjemalinje {
  id: number;
}

let nesteLinjeId = 1;
const tomLinje = (): Linje => ({ id: nesteLinjeId++, kontoId: null, debet: null, kredit: null, mvaKode: null });
const tilSkjema = ({ kontoId, debet, kredit, mvaKode }: Linje): Skjemalinje => ({ kontoId, debet, kredit, mvaKode });
const erPositiv = (d: string | null) => d !== null && !d.startsWith('-') && /[1-9]/.test(d);
const aarAv = (dato: string) => (/^\d{4}-\d{2}-\d{2}$/.test(dato) ? Number(dato.slice(0, 4)) : null);
// Only these are previewed inside the window; other receipts show as a file tile.
const forhandsvisbar = (type: string) => type === 'image/png' || type === 'image/jpeg';

// The suggested lines, and empty ones after them so the form has at least two.
function forslagsLinjer(forslag: NyttBilagModalProps['forslag']): Linje[] {
  const utfylt = (forslag?.linjer ?? []).map((l) => ({ ...l, id: nesteLinjeId++ }));
  return [...utfylt, ...Array.from({ length: Math.max(1, 2 - utfylt.length) }, tomLinje)];
}

export default function NyttBilagModal({
  initialFil,
  forslag,
  batchInfo,
  onHoppOver,
  onTilbake,
  onLagret,
  onLukk,
}: NyttBilagModalProps) {
  const [kontoer, settKontoer] = useState<{ alle: Konto[]; aktive: Konto[] }>({ alle: [], aktive: [] });
  const [dato, settDato] = useState(forslag?.dato ?? '');
  const [beskrivelse, settBeskrivelse] = useState(forslag?.beskrivelse ?? '');
  const [prosjekter, settProsjekter] = useState<Prosjekt[]>([]);
  const [prosjektId, settProsjektId] = useState<number | null>(null);
  const [linjer, settLinjer] = useState<Linje[]>(() => forslagsLinjer(forslag));
  const [nummer, settNummer] = useState<string | null>(null);
  const [fil, settFil] = useState<File | null>(initialFil);
  const [forhandsvisning, settForhandsvisning] = useState<string | null>(null);
  const [balanse, settBalanse] = useState<Balanse | null>(null);
  const [kontroll, settKontroll] = useState<Mvakontroll | null>(null);
  const [mvaKoder, settMvaKoder] = useState<MvaKode[]>([]);
  // The next receipt of a batch opens in this same dialog.
  const { feil, settFeil, lagrer, lagre } = useLagring(lagreBilag, onLagret, { blir: true });
  const [ugyldigeFelt, settUgyldigeFelt] = useState(false);
  const balanseKall = useRef(0);
  const [leverandor, settLeverandor] = useState<string | null>(null);
  const [valuta, settValuta] = useState<Valutafunn | null>(null);
  const gjeldendeLinjer = useRef(linjer);
  gjeldendeLinjer.current = linjer;

  useIDag((iDag) => settDato((d) => d || iDag));

  useEffect(() => {
    hentKontolister()
      .then(settKontoer)
      .catch((e) => settFeil(feiltekst(e)));
    prosjektDb.aktive().then(settProsjekter, (e) => settFeil(feiltekst(e)));
    mva.koder().then(settMvaKoder, (e) => settFeil(feiltekst(e)));
  }, [settFeil]);

  // A read receipt: the core has filled the empty lines; the date, an empty description, the
  // vendor to learn from and a foreign currency come from its fields.
  function brukKvittering({ tolkning, linjer: utfylt }: LestKvittering) {
    // A line the owner filled while the answer was on its way keeps what was typed.
    settLinjer((ls) =>
      utfylt.map((l, i) => {
        const naa = ls[i];
        if (!naa) return { ...l, id: nesteLinjeId++ };
        return naa.debet !== null || naa.kredit !== null ? naa : { ...l, id: naa.id };
      }),
    );
    if (tolkning.dato) settDato(tolkning.dato);
    if (tolkning.leverandor) {
      const navn = tolkning.leverandor;
      settLeverandor(navn);
      settBeskrivelse((b) => (b === '' ? navn : b));
    }
    settValuta(tolkning.valuta && { kode: tolkning.valuta.kode, beloep: tolkning.valuta.beloep });
  }
  const lesing = useKvitteringslesing(fil, () => gjeldendeLinjer.current.map(tilSkjema), brukKvittering);
  useEffect(() => {
    if (fil) settValuta(null);
  }, [fil]);

  // "Bruk dette": the converted amount as debit in the first empty line and credit in the next.
  function brukNokBeloep(beloep: string) {
    settLinjer((ls) => {
      const tomme = ls.flatMap((l, i) => (l.debet === null && l.kredit === null ? [i] : []));
      return ls.map((l, i) =>
        i === tomme[0] ? { ...l, debet: beloep } : i === tomme[1] ? { ...l, kredit: beloep } : l,
      );
    });
  }

  // The number shown is an offer for the date's year; the one written is allocated at save.
  const bilagsaar = aarAv(dato);
  useSisteSvar(bilagsaar === null ? null : () => bilagDb.nesteBilagsnummer(bilagsaar), [bilagsaar], {
    svar: (n) => settNummer(n.nummer),
    feil: () => settNummer(null),
  });

  // The sums and the VAT check come from the core, the latest answer winning.
  useEffect(() => {
    const kall = ++balanseKall.current;
    const skjema = linjer.map(tilSkjema);
    Promise.all([bilagsskjema.balanse(skjema), bilagsskjema.mvaKontroll(skjema)])
      .then(([b, k]) => {
        if (kall !== balanseKall.current) return;
        settBalanse(b);
        settKontroll(k);
      })
      .catch((e) => settFeil(feiltekst(e)));
  }, [linjer, settFeil]);

  // The proposed VAT line goes in under the coded line, which keeps the net.
  function brukMvaForslag(indeks: number) {
    const f = kontroll?.forslag[indeks];
    if (!f) return;
    settFeil(null);
    settLinjer((ls) =>
      ls.flatMap((l, i) => {
        if (i !== f.linje) return [l];
        const netto = l.debet !== null && l.debet !== '' ? { debet: f.netto } : { kredit: f.netto };
        return [
          { ...l, ...netto },
          { ...f.mvaLinje, id: nesteLinjeId++ },
        ];
      }),
    );
  }

  useEffect(() => {
    if (!fil || !forhandsvisbar(fil.type)) {
      settForhandsvisning(null);
      return;
    }
    const adresse = URL.createObjectURL(fil);
    settForhandsvisning(adresse);
    return () => URL.revokeObjectURL(adresse);
  }, [fil]);

  function endreLinje(id: number, endring: Partial<Skjemalinje>) {
    settFeil(null);
    settLinjer((ls) =>
      ls.map((l) => {
        if (l.id !== id) return l;
        const ny = { ...l, ...endring };
        // Another account brings its own VAT code, which the owner can still change.
        if ('kontoId' in endring && endring.kontoId !== l.kontoId) ny.mvaKode = null;
        if ('debet' in endring && erPositiv(endring.debet ?? null)) ny.kredit = null;
        if ('kredit' in endring && erPositiv(endring.kredit ?? null)) ny.debet = null;
        return ny;
      }),
    );
  }

  async function lagreBilag(postert: boolean) {
    const kvittering = fil
      ? { filnavn: fil.name, data: await lesSomBase64(fil), mimeType: fil.type || 'application/octet-stream' }
      : null;
    return bilagsskjema.lagre(
      {
        dato,
        beskrivelse,
        prosjektId,
        postert,
        linjer: linjer.map(tilSkjema),
        kvittering,
        leverandor,
      },
      nummer !== null,
    );
  }

  const balansert = balanse?.balanserer ?? false;
  const visDifferanse = balanse !== null && !balansert && (erPositiv(balanse.sumDebet) || erPositiv(balanse.sumKredit));

  return (
    <Dialogramme
      tittel="Nytt bilag"
      merke={
        <>
          {nummer && <span className="nytt-bilag-nummer">{nummer}</span>}
          {batchInfo && batchInfo.totalt > 1 && (
            <span className="dempet">{`Kvittering ${batchInfo.gjeldende} av ${batchInfo.totalt}`}</span>
          )}
          {lesing.leser && (
            <span className="dempet">
              <Loader2 size={14} className="snurr" aria-hidden /> Leser kvittering...
            </span>
          )}
        </>
      }
      hodeknapper={
        <>
          {onTilbake && (
            <button
              type="button"
              className="btn-secondary"
              title="Gå tilbake til en kvittering du hoppet over"
              onClick={onTilbake}
            >
              ← Tilbake
            </button>
          )}
          {onHoppOver && (
            <button
              type="button"
              className="btn-secondary"
              title="Hopp over denne kvitteringen og gå til neste i batchen"
              onClick={onHoppOver}
            >
              Hopp over →
            </button>
          )}
        </>
      }
      className="nytt-bilag"
      onLukk={onLukk}
      onUgyldigeFelt={settUgyldigeFelt}
    >
      <div className="dialog-innhold">
        {lesing.status && (
          <div className="lesestatus" role="status" data-testid="lesestatus">
            <span>{lesing.status}</span>
            <button type="button" className="ikonknapp" aria-label="Skjul status" onClick={lesing.lukkStatus}>
              ✕
            </button>
          </div>
        )}
        {fil ? (
          <>
            <div className="vedleggslinje">
              <span>
                Kvittering vedlagt: <strong className="filnavn">{fil.name}</strong> ({formater.bytestorrelse(fil.size)})
              </span>
              <button
                type="button"
                className="ikonknapp"
                title="Fjern vedlegg (bilaget vil fortsatt opprettes uten kvittering)"
                aria-label="Fjern vedlegg"
                onClick={() => settFil(null)}
              >
                <X size={14} aria-hidden />
              </button>
            </div>
            <div className="forhandsvisning">
              <div className="dempet liten">Kvitterings-forhåndsvisning</div>
              {lesing.leser && <Lesekort lesing={lesing} />}
              {forhandsvisning ? (
                <img src={forhandsvisning} alt="Kvittering" />
              ) : (
                <div className="forhandsvisning-fil">
                  <FileText size={28} aria-hidden />
                  <span>{fil.name}</span>
                  <span className="dempet">{formater.bytestorrelse(fil.size)}</span>
                </div>
              )}
            </div>
          </>
        ) : (
          <KvitteringDropSone onFil={settFil} />
        )}
        {valuta && <ValutaBanner valuta={valuta} dato={dato} onBruk={brukNokBeloep} onLukk={() => settValuta(null)} />}

        <div className="nytt-bilag-felter">
          <Felt etikett="Dato">
            <input type="date" className="input" value={dato} onChange={(e) => settDato(e.target.value)} />
          </Felt>
          <Felt etikett="Beskrivelse">
            <input
              className="input"
              value={beskrivelse}
              placeholder="F.eks. Faktura fra Byggmakker — materialer til bad"
              onChange={(e) => {
                settFeil(null);
                settBeskrivelse(e.target.value);
              }}
            />
          </Felt>
          {prosjekter.length > 0 && (
            <label className="felt felt--hel">
              <span>
                Prosjekt <span className="felt-hint">(valgfri — for dekningsgrad per jobb)</span>
              </span>
              <IdValg valg={prosjekter} verdi={prosjektId} tomTekst="(ingen)" onVelg={settProsjektId} />
            </label>
          )}
        </div>

        <div className="linjer">
          <LinjerHode tittel="Linjer" onLeggTil={() => settLinjer((ls) => [...ls, tomLinje()])} />
          <table className="linjetabell">
            <thead>
              <tr>
                <th>Konto</th>
                <th className="tall">Debet</th>
                <th className="tall">Kredit</th>
                <th>MVA-kode</th>
                <th aria-label="Fjern" />
              </tr>
            </thead>
            <tbody>
              {linjer.map((l, i) => (
                <tr key={l.id}>
                  <td>
                    <KontoVelger
                      aktiveKonti={kontoer.aktive}
                      alleKonti={kontoer.alle}
                      value={l.kontoId}
                      onChange={(kontoId) => endreLinje(l.id, { kontoId })}
                    />
                  </td>
                  <td>
                    <BeloepInput value={l.debet} placeholder="0,00" onChange={(debet) => endreLinje(l.id, { debet })} />
                  </td>
                  <td>
                    <BeloepInput
                      value={l.kredit}
                      placeholder="0,00"
                      onChange={(kredit) => endreLinje(l.id, { kredit })}
                    />
                  </td>
                  <td>
                    <MvaKodeValg
                      koder={mvaKoder}
                      verdi={kontroll?.koder[i] ?? l.mvaKode ?? 0}
                      onVelg={(mvaKode) => endreLinje(l.id, { mvaKode })}
                    />
                  </td>
                  <td>
                    <FjernLinjeKnapp
                      disabled={linjer.length <= 2}
                      onFjern={() => settLinjer((ls) => ls.filter((x) => x.id !== l.id))}
                    />
                  </td>
                </tr>
              ))}
            </tbody>
            <tfoot>
              <tr>
                <td>
                  <strong>Sum</strong>
                  {visDifferanse && balanse && (
                    <span className="differanse">
                      Differanse: {formater.kroner(balanse.differanse.replace(/^-/, ''))}
                    </span>
                  )}
                </td>
                <td className="tall" data-testid="sum-debet">
                  {formater.kroner(balanse?.sumDebet ?? '0')}
                </td>
                <td className="tall" data-testid="sum-kredit">
                  {formater.kroner(balanse?.sumKredit ?? '0')}
                </td>
                <td colSpan={2} />
              </tr>
            </tfoot>
          </table>
        </div>

        {kontroll?.forslag.map((f, fi) => (
          <div key={`${f.linje}-${f.kontoNummer}`} className="boks boks--info mva-forslag" data-testid="mva-forslag">
            <span>
              {'Foreslått MVA-linje: '}
              <strong>{`${f.kontoNummer} ${f.kontoNavn}`}</strong>
              {` ${f.mvaLinje.debet !== null ? 'debet' : 'kredit'} ${formater.kroner(f.mvaLinje.debet ?? f.mvaLinje.kredit ?? '0')}`}
              {`, linje ${f.linje + 1} blir ${formater.kroner(f.netto)}`}
            </span>
            <button type="button" className="btn-secondary" onClick={() => brukMvaForslag(fi)}>
              Legg til MVA-linje
            </button>
          </div>
        ))}
        {kontroll?.avvik && (
          <div className="boks boks--advarsel mva-avvik" role="status" data-testid="mva-avvik">
            {kontroll.avvik}
          </div>
        )}
        {ugyldigeFelt && <p className="dempet liten">{RETT_MERKEDE_FELT}</p>}
        <Feilboks melding={feil} />

        <div className="dialog-knapper nytt-bilag-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <button
            type="button"
            className="btn-secondary"
            disabled={lagrer || ugyldigeFelt}
            onClick={() => void lagre(false)}
          >
            Lagre kladd
          </button>
          <button
            type="button"
            className="btn-primary"
            disabled={lagrer || !balansert || ugyldigeFelt}
            onClick={() => void lagre(true)}
          >
            Poster bilag
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
