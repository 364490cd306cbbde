import { useState } from 'react';
import { gjentakendeFaktura } from '../../data/gjentakendeFaktura';
import { gjentakendeFakturaDb, type Frekvens, type GjentakendeFaktura } from '../../data/gjentakendeFakturaDb';
import type { Utkastlinje } from '../../data/fakturaRedigering';
import type { Kunde } from '../../data/kundeDb';
import type { Desimal } from '../../data/verdier';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { EnhetFelt, FjernLinjeKnapp, LinjerHode } from '../../dialoger/Linjetabell';
import { erUrort, fraLagret, tilUtkast, tomLinje } from '../../dialoger/redigeringslinjer';
import { IdValg } from '../../dialoger/IdValg';
import { MvaValg } from '../../dialoger/MvaValg';
import { useKjernesvar } from '../../dialoger/useKjernesvar';
import { useRedigeringslinjer } from '../../dialoger/useRedigeringslinjer';
import { BeloepInput } from '../../widgets/BeloepInput';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { useLagring } from '../../widgets/useLagring';

const FREKVENSER: { verdi: Frekvens; navn: string }[] = [
  { verdi: 'manedlig', navn: 'Månedlig' },
  { verdi: 'hver_andre_mnd', navn: 'Hver 2. måned' },
  { verdi: 'kvartalsvis', navn: 'Kvartalsvis' },
  { verdi: 'aarlig', navn: 'Årlig' },
];

export interface GjentakendeMalModalProps {
  /** The stored template; a new one without it. */
  mal?: GjentakendeFaktura;
  onLukk: () => void;
  onLagret: () => void;
}

/** The template editor; the core checks the save in the editor's order and writes it whole. */
export default function GjentakendeMalModal({ mal, onLukk, onLagret }: GjentakendeMalModalProps) {
  const [kunder, settKunder] = useState<Kunde[]>([]);
  const [navn, settNavn] = useState(mal?.navn ?? '');
  const [kundeId, settKundeId] = useState<number | null>(mal?.kundeId ?? null);
  const [frekvens, settFrekvens] = useState<Frekvens>(mal?.frekvens ?? 'manedlig');
  const [startDato, settStartDato] = useState(mal?.startDato ?? '');
  const [sluttDato, settSluttDato] = useState(mal?.sluttDato ?? '');
  const [nesteDato, settNesteDato] = useState(mal?.nesteDato ?? '');
  const [forfallsdager, settForfallsdager] = useState(String(mal?.forfallsdager ?? 14));
  const [vaarReferanse, settVaarReferanse] = useState(mal?.vaarReferanse ?? '');
  const [deresReferanse, settDeresReferanse] = useState(mal?.deresReferanse ?? '');
  const [notat, settNotat] = useState(mal?.notat ?? '');
  const [mvaSats, settMvaSats] = useState<Desimal>('0');
  const { feil, settFeil, lagrer, lagre } = useLagring(lagreMal, onLagret);
  const { linjer, settLinjer, endre, leggTil, fjern } = useRedigeringslinjer(
    () => [tomLinje()],
    () => settFeil(null),
  );

  // Read once per dialog, for the template it was opened with.
  useSisteSvar(() => gjentakendeFaktura.aapne(), [], {
    svar: (a) => {
      settKunder(a.kunder);
      settMvaSats(a.standardMvaSats);
      if (mal) return;
      // Dates the owner typed while the answer was on its way stand.
      settStartDato((d) => d || a.iDag);
      settNesteDato((d) => d || a.iDag);
      // The one line takes the company's rate while it is untouched.
      settLinjer((ls) => ls.map((l) => (erUrort(l) ? { ...l, mvaSats: a.standardMvaSats } : l)));
    },
    feil: settFeil,
  });
  useSisteSvar(mal ? () => gjentakendeFakturaDb.linjer(mal.id) : null, [], {
    svar: (ls) => ls.length > 0 && settLinjer(ls.map(fraLagret)),
    feil: settFeil,
  });

  const utkastlinjer: Utkastlinje[] = linjer.map(tilUtkast);
  const sum = useKjernesvar(utkastlinjer, gjentakendeFaktura.beregn, settFeil);

  function lagreMal() {
    const dager = Number.parseInt(forfallsdager, 10);
    return gjentakendeFaktura.lagre({
      malId: mal?.id ?? null,
      kundeId,
      navn,
      frekvens,
      startDato,
      sluttDato,
      nesteDato,
      forfallsdager: Number.isNaN(dager) ? null : dager,
      vaarReferanse,
      deresReferanse,
      notat,
      linjer: utkastlinjer,
    });
  }

  const tittel = mal ? 'Rediger mal' : 'Ny tilbakevendende faktura';

  return (
    <Dialogramme tittel={tittel} className="gjentakende-modal" onLukk={onLukk}>
      <div className="dialog-innhold">
        <div className="gjentakende-felter">
          <Felt etikett="Navn (kun synlig for deg)">
            <input
              className="input"
              value={navn}
              placeholder="Eks: Nordlys AS — månedlig fastpris"
              onChange={(e) => settNavn(e.target.value)}
            />
          </Felt>
          <Felt etikett="Kunde">
            <IdValg valg={kunder} verdi={kundeId} tomTekst="— Velg kunde —" onVelg={settKundeId} />
          </Felt>
          <Felt etikett="Frekvens">
            <select className="input" value={frekvens} onChange={(e) => settFrekvens(e.target.value as Frekvens)}>
              {FREKVENSER.map((f) => (
                <option key={f.verdi} value={f.verdi}>
                  {f.navn}
                </option>
              ))}
            </select>
          </Felt>
          <Felt etikett="Startdato">
            <input
              type="date"
              className="input"
              value={startDato}
              onChange={(e) => {
                settStartDato(e.target.value);
                // While the template is new, the first invoice falls on its start date.
                if (!mal) settNesteDato(e.target.value);
              }}
            />
          </Felt>
          <Felt etikett="Sluttdato (valgfri)">
            <input type="date" className="input" value={sluttDato} onChange={(e) => settSluttDato(e.target.value)} />
          </Felt>
          <Felt etikett="Neste forfall">
            <input type="date" className="input" value={nesteDato} onChange={(e) => settNesteDato(e.target.value)} />
          </Felt>
          <Felt etikett="Forfallsdager">
            <input
              type="number"
              className="input"
              min={1}
              value={forfallsdager}
              onChange={(e) => settForfallsdager(e.target.value)}
            />
          </Felt>
          <Felt etikett="Vår referanse">
            <input className="input" value={vaarReferanse} onChange={(e) => settVaarReferanse(e.target.value)} />
          </Felt>
          <Felt etikett="Deres referanse">
            <input className="input" value={deresReferanse} onChange={(e) => settDeresReferanse(e.target.value)} />
          </Felt>
        </div>

        <div className="gjentakende-linjer">
          <LinjerHode tittel="Faktura-linjer" knappetekst="Ny linje" onLeggTil={() => leggTil(tomLinje(mvaSats))} />
          {linjer.map((l) => (
            <div key={l.nokkel} className="gjentakende-linje" data-testid="mal-linje">
              <input
                className="input"
                aria-label="Beskrivelse"
                placeholder="Beskrivelse"
                value={l.beskrivelse}
                onChange={(e) => endre(l.nokkel, { beskrivelse: e.target.value })}
              />
              <BeloepInput value={l.antall} placeholder="Antall" onChange={(antall) => endre(l.nokkel, { antall })} />
              <EnhetFelt verdi={l.enhet} onEndre={(enhet) => endre(l.nokkel, { enhet })} />
              <BeloepInput
                value={l.prisPerEnhet}
                placeholder="Pris"
                onChange={(prisPerEnhet) => endre(l.nokkel, { prisPerEnhet })}
              />
              <MvaValg
                verdi={l.mvaSats}
                tekst={(s) => `${s}% MVA`}
                onVelg={(mvaSats) => endre(l.nokkel, { mvaSats })}
              />
              <FjernLinjeKnapp disabled={linjer.length <= 1} onFjern={() => fjern(l.nokkel)} />
            </div>
          ))}
          <p className="gjentakende-sum" data-testid="sum-per-faktura">
            Sum per faktura: <strong>{formater.kroner(sum ?? '0')}</strong> (inkl. MVA)
          </p>
        </div>

        <Felt etikett="Notat på fakturaen (synlig for kunden)" bred>
          <textarea
            className="input"
            rows={2}
            placeholder="Eks: Konsulentarbeid mai 2025"
            value={notat}
            onChange={(e) => settNotat(e.target.value)}
          />
        </Felt>

        <Feilboks melding={feil} />

        <div className="dialog-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={lagrer} onClick={() => void lagre()}>
            {lagrer ? 'Lagrer...' : mal ? 'Lagre endringer' : 'Opprett mal'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
