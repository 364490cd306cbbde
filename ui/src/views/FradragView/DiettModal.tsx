import { Utensils } from 'lucide-react';
import { useState } from 'react';
import { fradrag, type Diett, type Reisetype } from '../../data/fradrag';
import { useKjernesvar } from '../../dialoger/useKjernesvar';
import { formater } from '../../widgets/formater';
import { useIDag } from '../../widgets/useIDag';
import { skatteetaten } from '../SkattemeldingView/lenker';
import { Bokforingsramme } from './Bokforingsramme';
import { useLagring } from '../../widgets/useLagring';

const TYPER: { type: Reisetype; navn: string; enhet: string }[] = [
  { type: 'med_overnatting', navn: 'Med overnatting', enhet: '/døgn' },
  { type: 'dagsdiett_kort', navn: '6-12 timer', enhet: '/dag' },
  { type: 'dagsdiett_lang', navn: 'Over 12 timer', enhet: '/dag' },
];

function DiettTypeKnapp({
  valgt,
  navn,
  sats,
  onVelg,
}: {
  valgt: boolean;
  navn: string;
  sats: string;
  onVelg: () => void;
}) {
  return (
    <button type="button" aria-pressed={valgt} className="fr-valgknapp" onClick={onVelg}>
      <strong>{navn}</strong>
      <span>{sats}</span>
    </button>
  );
}

/** Per diem on a business trip by the state's rates. */
export function DiettModal({ onLukk, onLagret }: { onLukk: () => void; onLagret: () => void }) {
  const [reisedato, settReisedato] = useState('');
  const [dagerTekst, settDagerTekst] = useState('1');
  const [type, settType] = useState<Reisetype>('med_overnatting');
  const [reisemaal, settReisemaal] = useState('');
  const [formaal, settFormaal] = useState('');
  const { feil, settFeil, lagrer, lagre } = useLagring(() => fradrag.bokforDiett(inn), onLagret);
  useIDag(settReisedato);

  const dager = Math.max(1, Math.trunc(Number(dagerTekst)) || 1);
  const inn: Diett = { reisedato, dager, type, reisemaal, formaal };
  // The rates of all three types for the date's year, and the amount of the chosen one.
  const satser = useKjernesvar(
    reisedato,
    async (dato) =>
      dato
        ? Promise.all(
            TYPER.map((t) =>
              fradrag.beregnDiett({ reisedato: dato, dager: 1, type: t.type, reisemaal: '', formaal: '' }),
            ),
          )
        : null,
    settFeil,
  );
  const beregning = useKjernesvar(inn, (d) => (d.reisedato ? fradrag.beregnDiett(d) : Promise.resolve(null)), settFeil);
  const beloep = beregning?.beloep ?? null;
  const positiv = beloep !== null && Number(beloep) > 0;

  return (
    <Bokforingsramme
      tittel="Diett ved tjenestereise"
      ikon={<Utensils size={18} aria-hidden="true" />}
      onLukk={onLukk}
      feil={feil}
      bokforer={lagrer}
      beloep={beloep}
      kanBokfore={positiv && reisemaal.trim() !== ''}
      onBokfor={() => void lagre()}
    >
      <label className="felt">
        <span>Reisedato</span>
        <input className="input" type="date" value={reisedato} onChange={(e) => settReisedato(e.target.value)} />
      </label>
      <label className="felt">
        <span>Antall {type === 'med_overnatting' ? 'døgn' : 'dager'}</span>
        <input
          className="input"
          type="number"
          min={1}
          value={dagerTekst}
          onChange={(e) => settDagerTekst(e.target.value)}
        />
      </label>
      <label className="felt">
        <span>Reisemål *</span>
        <input
          className="input"
          placeholder="F.eks. Bergen"
          value={reisemaal}
          onChange={(e) => settReisemaal(e.target.value)}
        />
      </label>
      <label className="felt">
        <span>Formål</span>
        <input
          className="input"
          placeholder="F.eks. Lydoppdrag på Grieghallen"
          value={formaal}
          onChange={(e) => settFormaal(e.target.value)}
        />
      </label>
      <p>Type tjenestereise</p>
      <div className="fr-valg">
        {TYPER.map((t, i) => (
          <DiettTypeKnapp
            key={t.type}
            valgt={type === t.type}
            navn={t.navn}
            sats={satser ? formater.kroner(satser[i].sats) + t.enhet : ''}
            onVelg={() => settType(t.type)}
          />
        ))}
      </div>
      <div className="fr-blaa">
        Diett-fradrag {reisedato}:<div className="fr-stort">{formater.kroner(beloep ?? '0')}</div>
        Bokføres som <b>7160 Diett</b> (debet) mot <b>2061 Privatinnskudd</b> (kredit).
      </div>
      <div className="fr-oransje">
        <p>
          Husk regelen om "tjenestereise"
          <br />
          Diett er fradragsberettiget kun ved reise <b>utenfor</b> hjemkommunen. Reise mellom hjem og fast arbeidssted
          regnes ikke som tjenestereise. Sjekk{' '}
          <a href={skatteetaten('/satser/dietter-i-norge/')} target="_blank" rel="noreferrer">
            satser hos Skatteetaten
          </a>
          .
        </p>
      </div>
    </Bokforingsramme>
  );
}
