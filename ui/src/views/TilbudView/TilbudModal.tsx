import { useState } from 'react';
import type { Utkastlinje } from '../../data/fakturaRedigering';
import type { Kunde } from '../../data/kundeDb';
import type { Prosjekt } from '../../data/prosjektDb';
import type { Tilbud, Tilbudslinje } from '../../data/tilbudDb';
import { tilbudRedigering } from '../../data/tilbudRedigering';
import type { Desimal } from '../../data/verdier';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { erUrort, fraLagret, tilUtkast, tomLinje, type Redigeringslinje } from '../../dialoger/redigeringslinjer';
import { IdValg } from '../../dialoger/IdValg';
import { useKjernesvar } from '../../dialoger/useKjernesvar';
import { useRedigeringslinjer } from '../../dialoger/useRedigeringslinjer';
import { TilbudLinjer } from './TilbudLinjer';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { useLagring } from '../../widgets/useLagring';

export interface TilbudModalProps {
  onLukk: () => void;
  onLagret: () => void;
  /** The stored quote and its lines; a new quote without it. */
  redigerer?: { tilbud: Tilbud; linjer: Tilbudslinje[] };
}

// A stored discount of 0 shows as an empty field.
const fraTilbudslinje = (l: Tilbudslinje): Redigeringslinje => {
  const r = fraLagret(l);
  return r.rabattProsent === '0' ? { ...r, rabattProsent: null } : r;
};

/** The quote editor: its sums come from the core, its save is checked there again. */
export default function TilbudModal({ onLukk, onLagret, redigerer }: TilbudModalProps) {
  const lagret = redigerer?.tilbud;
  const [kunder, settKunder] = useState<Kunde[]>([]);
  const [prosjekter, settProsjekter] = useState<Prosjekt[]>([]);
  const [nummer, settNummer] = useState<number | null>(lagret?.nummer ?? null);
  const [tittel, settTittel] = useState(lagret?.tittel ?? '');
  const [kundeId, settKundeId] = useState<number | null>(lagret?.kundeId ?? null);
  const [prosjektId, settProsjektId] = useState<number | null>(lagret?.prosjektId ?? null);
  const [dato, settDato] = useState(lagret?.dato ?? '');
  const [gyldigTil, settGyldigTil] = useState(lagret?.gyldigTil ?? '');
  const [beskrivelse, settBeskrivelse] = useState(lagret?.beskrivelse ?? '');
  const [notat, settNotat] = useState(lagret?.notat ?? '');
  const [mvaSats, settMvaSats] = useState<Desimal>('0');
  const { feil, settFeil, lagrer, lagre } = useLagring(lagreTilbud, onLagret);
  const { linjer, settLinjer, endre, leggTil, fjern } = useRedigeringslinjer(
    () => (redigerer?.linjer.length ? redigerer.linjer.map(fraTilbudslinje) : [tomLinje()]),
    () => settFeil(null),
  );

  // Read once per dialog, for the quote it was opened with.
  useSisteSvar(() => tilbudRedigering.aapne(), [], {
    svar: (a) => {
      settKunder(a.kunder);
      settProsjekter(a.prosjekter);
      settMvaSats(a.standardMvaSats);
      if (redigerer) return;
      settNummer(a.nesteTilbudsnummer);
      // Dates the owner typed while the answer was on its way stand.
      settDato((d) => d || a.iDag);
      settGyldigTil((g) => g || a.gyldigTil);
      // The one line takes the company's rate while it is untouched.
      settLinjer((ls) => ls.map((l) => (erUrort(l) ? { ...l, mvaSats: a.standardMvaSats } : l)));
    },
    feil: settFeil,
  });

  const utkastlinjer: Utkastlinje[] = linjer.map(tilUtkast);
  const summer = useKjernesvar(utkastlinjer, tilbudRedigering.beregn, settFeil);

  const kanLagre = tittel.trim() !== '' && kundeId !== null && !lagrer && nummer !== null;

  function lagreTilbud(markerSendt: boolean) {
    return tilbudRedigering.lagre({
      tilbudId: lagret?.id ?? null,
      kundeId,
      prosjektId,
      tittel,
      beskrivelse,
      dato,
      gyldigTil,
      notat,
      markerSendt,
      linjer: utkastlinjer,
    });
  }

  const overskrift = lagret ? `Rediger tilbud #${lagret.nummer}` : `Nytt tilbud${nummer === null ? '' : ` #${nummer}`}`;

  return (
    <Dialogramme tittel={overskrift} className="tilbud-modal" onLukk={onLukk}>
      <div className="dialog-innhold">
        <Felt etikett="Tittel *" bred>
          <input
            className="input"
            autoFocus
            value={tittel}
            placeholder="F.eks. Nytt bad, Storgata 5"
            onChange={(e) => settTittel(e.target.value)}
          />
        </Felt>
        <div className="tilbud-felter">
          <Felt etikett="Kunde *">
            <IdValg valg={kunder} verdi={kundeId} tomTekst="Velg kunde…" onVelg={settKundeId} />
          </Felt>
          <Felt etikett="Prosjekt (valgfri)">
            <IdValg valg={prosjekter} verdi={prosjektId} tomTekst="(ingen)" onVelg={settProsjektId} />
          </Felt>
          <Felt etikett="Tilbudsdato">
            <input type="date" className="input" value={dato} onChange={(e) => settDato(e.target.value)} />
          </Felt>
          <Felt etikett="Gyldig til">
            <input type="date" className="input" value={gyldigTil} onChange={(e) => settGyldigTil(e.target.value)} />
          </Felt>
        </div>
        <Felt etikett="Beskrivelse" bred>
          <textarea
            className="input"
            rows={3}
            value={beskrivelse}
            placeholder="Vises på tilbudet (kort intro før linjene)"
            onChange={(e) => settBeskrivelse(e.target.value)}
          />
        </Felt>

        <TilbudLinjer linjer={linjer} onEndre={endre} onLeggTil={() => leggTil(tomLinje(mvaSats))} onFjern={fjern} />

        <div className="tilbud-summer" data-testid="tilbud-summer">
          <span>{formater.heleKroner(summer?.netto ?? '0')} netto</span>
          <span className="dempet">+ {formater.heleKroner(summer?.mva ?? '0')} mva</span>
          <strong data-testid="tilbud-sum">Sum: {formater.heleKroner(summer?.brutto ?? '0')} inkl. mva</strong>
        </div>

        <Felt etikett="Internt notat (vises ikke på tilbud)" bred>
          <textarea className="input" rows={2} value={notat} onChange={(e) => settNotat(e.target.value)} />
        </Felt>

        <Feilboks melding={feil} />

        <div className="dialog-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <button type="button" className="btn-secondary" disabled={!kanLagre} onClick={() => void lagre(false)}>
            Lagre som kladd
          </button>
          <button type="button" className="btn-primary" disabled={!kanLagre} onClick={() => void lagre(true)}>
            Lagre og marker sendt
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
