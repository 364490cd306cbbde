import { Phone } from 'lucide-react';
import { useEffect, useState } from 'react';
import { fradrag } from '../../data/fradrag';
import { BeloepInput } from '../../widgets/BeloepInput';
import { formater } from '../../widgets/formater';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { Bokforingsramme } from './Bokforingsramme';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { useLagring } from '../../widgets/useLagring';

/** Phone and internet up to the year's tax-free cap. */
export function ElektroniskKommunikasjonModal({ onLukk, onLagret }: { onLukk: () => void; onLagret: () => void }) {
  const aarFelt = useAarFelt();
  const { aar } = aarFelt;
  const [maks, settMaks] = useState<string | null>(null);
  const [beloep, settBeloep] = useState<string | null>(null);
  const [startet, settStartet] = useState(false);
  const { feil, settFeil, lagrer, lagre } = useLagring(
    (a: number) => fradrag.bokforElektronisk(a, beloep ?? undefined),
    onLagret,
  );

  useSisteSvar(aar === null ? null : () => fradrag.status(aar), [aar], {
    svar: (s) => settMaks(s.satser.elektroniskMaks),
    feil: settFeil,
  });
  // The amount starts at the cap of the year the dialog opened with; a later year keeps it.
  useEffect(() => {
    if (maks !== null && !startet) {
      settBeloep(maks);
      settStartet(true);
    }
  }, [maks, startet]);

  const positiv = beloep !== null && Number(beloep) > 0;
  const over = beloep !== null && maks !== null && Number(beloep) > Number(maks);
  const maksTekst = maks === null ? '' : formater.kroner(maks);

  return (
    <Bokforingsramme
      tittel="Elektronisk kommunikasjon"
      ikon={<Phone size={18} aria-hidden="true" />}
      onLukk={onLukk}
      feil={feil ?? aarFelt.feil}
      bokforer={lagrer}
      beloep={beloep}
      kanBokfore={positiv && aar !== null}
      onBokfor={() => aar !== null && void lagre(aar)}
    >
      <p>
        Telefon, internett og andre elektroniske tjenester kan trekkes som driftskostnad. Standardgrensen for {aar} er{' '}
        <b>{maksTekst}</b> — under dette er det skattefritt uten dokumentasjon. Over grensen blir det fordel.
      </p>
      <label className="felt">
        <span>Inntektsår</span>
        <AarFelt felt={aarFelt} />
      </label>
      <label className="felt">
        <span>Beløp</span>
        <BeloepInput value={beloep} onChange={settBeloep} placeholder={maks ?? ''} min="0" />
      </label>
      <p>
        Maksimal skattefri grense: {maksTekst}{' '}
        <button type="button" className="btn-secondary" onClick={() => settBeloep(maks)}>
          Bruk maks
        </button>
      </p>
      {over && (
        <div className="fr-oransje">
          Du har lagt inn et beløp over standardgrensen ({maksTekst}). Beløp over grensen blir regnet som <b>fordel</b>{' '}
          og må trygdebeskattes. Vi anbefaler å holde seg innenfor grensen.
        </div>
      )}
      <div className="fr-blaa">
        Fradrag for {aar}:<div className="fr-stort">{beloep ? formater.kroner(beloep) : '—'}</div>
        Bokføres som <b>6900 Telefon, internett</b> (debet) mot <b>2061 Privatinnskudd</b> (kredit) pr. 31.12.{aar}.
      </div>
    </Bokforingsramme>
  );
}
