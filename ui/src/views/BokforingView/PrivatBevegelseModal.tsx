import { useEffect, useState } from 'react';
import { privatBevegelse, type PrivatType } from '../../data/bilagTjeneste';
import type { Konto } from '../../data/kontoDb';
import { BeloepInput } from '../../widgets/BeloepInput';
import { formater } from '../../widgets/formater';
import { Feilboks } from '../../widgets/Feilboks';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { useIDag } from '../../widgets/useIDag';
import { Felt } from '../../dialoger/Felt';
import { feiltekst } from '../../data/feiltekst';
import { useLagring } from '../../widgets/useLagring';

export interface PrivatBevegelseModalProps {
  onLukk: () => void;
  onLagret: () => void;
}

const erPositiv = (d: string | null) => d !== null && !d.startsWith('-') && /[1-9]/.test(d);

export function PrivatBevegelseModal({ onLukk, onLagret }: PrivatBevegelseModalProps) {
  const [banker, settBanker] = useState<Konto[] | null>(null);
  const [bankId, settBankId] = useState<number | null>(null);
  const [type, settType] = useState<PrivatType>('uttak');
  const [beloep, settBeloep] = useState<string | null>(null);
  const [dato, settDato] = useState('');
  const [beskrivelse, settBeskrivelse] = useState('');
  const { feil, settFeil, lagrer, lagre } = useLagring(
    (bankKontoId: number, sum: string) => privatBevegelse.bokfor({ type, bankKontoId, beloep: sum, dato, beskrivelse }),
    onLagret,
  );
  const [ugyldigBeloep, settUgyldigBeloep] = useState(false);

  useIDag((iDag) => settDato((d) => d || iDag));

  useEffect(() => {
    privatBevegelse
      .bankkontoer()
      .then((b) => {
        settBanker(b);
        settBankId(b[0]?.id ?? null);
      })
      .catch((e) => settFeil(feiltekst(e)));
  }, [settFeil]);

  const bank = banker?.find((k) => k.id === bankId) ?? null;
  const kanBokfore = bank !== null && erPositiv(beloep) && !ugyldigBeloep;
  const uttak = type === 'uttak';
  const bankTekst = bank ? `${bank.nummer} ${bank.navn}` : '';

  function bokfor() {
    if (!bank || !beloep || !kanBokfore) settFeil('Velg bankkonto og fyll inn beløp.');
    else void lagre(bank.id, beloep);
  }

  const bokforHvisKlar = () => {
    if (kanBokfore) bokfor();
  };

  return (
    <Dialogramme
      tittel="Privatuttak / Privatinnskudd"
      className="privat"
      onLukk={onLukk}
      onEnter={bokforHvisKlar}
      onUgyldigeFelt={settUgyldigBeloep}
    >
      <div className="dialog-innhold">
        <span className="felt-tittel">Hva vil du registrere?</span>
        <div className="valgkort">
          <button
            type="button"
            className={uttak ? 'valgkort-valg valgt' : 'valgkort-valg'}
            onClick={() => settType('uttak')}
          >
            <strong>Privatuttak</strong>
            <span className="dempet liten">Du tar penger fra firmaet til deg selv</span>
          </button>
          <button
            type="button"
            className={!uttak ? 'valgkort-valg valgt' : 'valgkort-valg'}
            onClick={() => settType('innskudd')}
          >
            <strong>Privatinnskudd</strong>
            <span className="dempet liten">Du skyter inn egne penger i firmaet</span>
          </button>
        </div>
        {banker?.length === 0 ? (
          <div className="feilboks">Ingen aktive bankkontoer (19xx). Aktiver minst én i Kontoplan først.</div>
        ) : (
          <label className="felt">
            <span>Bankkonto {uttak ? 'pengene tas FRA' : 'pengene legges INN på'}</span>
            <select className="input" value={bankId ?? ''} onChange={(e) => settBankId(Number(e.target.value))}>
              {banker?.map((k) => (
                <option key={k.id} value={k.id}>
                  {k.nummer} {k.navn}
                </option>
              ))}
            </select>
          </label>
        )}
        <div className="nytt-bilag-felter">
          <Felt etikett="Beløp">
            <BeloepInput value={beloep} placeholder="0,00" min="0" onChange={settBeloep} />
          </Felt>
          <Felt etikett="Dato">
            <input type="date" className="input" value={dato} onChange={(e) => settDato(e.target.value)} />
          </Felt>
        </div>
        <Felt etikett="Beskrivelse (valgfritt)">
          <input
            className="input"
            value={beskrivelse}
            placeholder={uttak ? 'F.eks. «Månedlig uttak til lønn»' : 'F.eks. «Dekket innkjøp med privat kort»'}
            onChange={(e) => settBeskrivelse(e.target.value)}
          />
        </Felt>
        <div className="postering-boks">
          <strong>Slik bokføres det:</strong>
          <div>Debet: {uttak ? '2060 Privatuttak' : bankTekst}</div>
          <div>Kredit: {uttak ? bankTekst : '2061 Privatinnskudd'}</div>
        </div>
        {erPositiv(beloep) && beloep && (
          <div className="paaminnelse">
            <strong>Husk å flytte pengene i nettbanken!</strong>
            <p>
              {uttak
                ? `Logg inn i nettbanken og overfør ${formater.kroner(beloep)} fra ${bank?.navn ?? ''} til din private konto.`
                : `Logg inn i nettbanken og overfør ${formater.kroner(beloep)} fra din private konto til ${bank?.navn ?? ''}.`}
            </p>
            <p className="dempet liten">
              Denne knappen lager kun en regnskaps-postering — den flytter ikke faktiske penger.
            </p>
          </div>
        )}
        {!kanBokfore && <p className="dempet liten">Velg bankkonto og fyll inn beløp.</p>}
        <Feilboks melding={feil} />
        <div className="dialog-knapper nytt-bilag-knapper">
          <AvbrytKnapp onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={!kanBokfore || lagrer} onClick={bokfor}>
            {lagrer ? 'Bokfører...' : 'Bokfør'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
