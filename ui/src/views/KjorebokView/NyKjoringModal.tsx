// "Ny kjøring": one trip with its date, route, purpose, kilometres and rate; the kilometres can be
// looked up from the addresses, and the allowance is shown as the core works it out.
import { Calculator } from 'lucide-react';
import { useState } from 'react';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { kart, kjorebok } from '../../data/kjorebok';
import type { Desimal } from '../../data/verdier';
import { BeloepInput } from '../../widgets/BeloepInput';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { useBeregning } from '../../widgets/PeriodiskEditor';
import { useIDag } from '../../widgets/useIDag';
import { AdresseFelt } from './AdresseFelt';
import { feiltekst } from '../../data/feiltekst';
import { useLagring } from '../../widgets/useLagring';

export interface NyKjoringModalProps {
  /** The list's rate: that of the year shown, not of the trip's date. */
  sats: Desimal;
  onLagret: () => void;
  onLukk: () => void;
}

export default function NyKjoringModal({ sats: listensSats, onLagret, onLukk }: NyKjoringModalProps) {
  const [dato, settDato] = useState('');
  const [kilometer, settKilometer] = useState<Desimal | null>(null);
  const [sats, settSats] = useState<Desimal>(listensSats);
  const [fra, settFra] = useState('');
  const [til, settTil] = useState('');
  const [formal, settFormal] = useState('');
  const { feil, settFeil, lagrer, lagre } = useLagring(
    () => kjorebok.lagreKjoring({ dato, kilometer, sats, fra, til, formal }),
    onLagret,
  );
  const [beregner, settBeregner] = useState(false);
  useIDag((dag) => settDato((d) => d || dag));
  const fradrag = useBeregning(() => kjorebok.beregnetFradrag(kilometer, sats), null, [kilometer, sats]);
  const manglerAdresse = fra.trim() === '' || til.trim() === '';

  async function beregnKm() {
    settFeil(null);
    if (manglerAdresse) {
      settFeil('Fyll inn fra- og til-adresse før du beregner km.');
      return;
    }
    settBeregner(true);
    try {
      settKilometer(await kart.avstandKm(fra, til));
    } catch (e) {
      settFeil(feiltekst(e));
    }
    settBeregner(false);
  }

  return (
    <Dialogramme tittel="Ny kjøring" className="kjoring-dialog" onLukk={onLukk}>
      <div className="dialog-innhold">
        <div className="kjoring-felter">
          <Felt etikett="Dato">
            <input type="date" className="input" value={dato} onChange={(e) => settDato(e.target.value)} />
          </Felt>
          <Felt etikett="Kilometer">
            <BeloepInput value={kilometer} onChange={settKilometer} placeholder="0" />
          </Felt>
          <Felt etikett="Sats (kr/km)">
            {/* Emptying the field keeps the last rate. */}
            <BeloepInput value={sats} onChange={(v) => v !== null && settSats(v)} placeholder="3,50" min="0" />
          </Felt>
          <Felt etikett="Fra" bred>
            <AdresseFelt value={fra} onChange={settFra} placeholder="F.eks. Oslo sentrum" />
          </Felt>
          <Felt etikett="Til" bred>
            <AdresseFelt value={til} onChange={settTil} placeholder="F.eks. Bergen" />
          </Felt>
        </div>
        <button
          type="button"
          className="btn-secondary"
          title="Beregn kjøreavstand fra adressene (bruker lagret rute hvis tilgjengelig)"
          disabled={beregner || manglerAdresse}
          onClick={() => void beregnKm()}
        >
          <Calculator size={14} aria-hidden /> {beregner ? 'Beregner…' : 'Beregn km fra adressene'}
        </button>
        <Felt
          etikett="Formål *"
          hint="Påkrevd. Skatteetaten krever at hver tur har et dokumentert formål for at km-fradraget skal være gyldig."
          bred
        >
          <input
            className="input"
            value={formal}
            placeholder="F.eks. Befaring hos kunde i Drammen"
            onChange={(e) => settFormal(e.target.value)}
          />
        </Felt>
        <div className="kjoring-fradrag" data-testid="beregnet-fradrag">
          <span>Beregnet fradrag:</span>
          {kilometer === null ? (
            <span className="dempet">Skriv inn kilometer</span>
          ) : (
            <>
              <strong>{fradrag === null ? '' : formater.kroner(fradrag)}</strong>
              <span className="dempet">
                {formater.tall(kilometer, 0)} km × {formater.tall(sats, 2)} kr
              </span>
            </>
          )}
        </div>
        <Feilboks melding={feil} />
        <div className="dialog-knapper">
          <AvbrytKnapp onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={lagrer} onClick={() => void lagre()}>
            Lagre kjøring
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
