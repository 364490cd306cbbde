import { useState } from 'react';
import { Felt } from '../../dialoger/Felt';
import { beregnAvskrivning, eiendeler } from '../../data/eiendeler';
import type { Eiendel } from '../../data/eiendelDb';
import type { Desimal } from '../../data/verdier';
import { BeloepInput } from '../../widgets/BeloepInput';
import { formater } from '../../widgets/formater';
import { KontoFelt } from '../../widgets/KontoValg';
import {
  AktivBoks,
  DatoFelt,
  PeriodiskEditor,
  TallFelt,
  TekstFelt,
  useBeregning,
  lagreEtterSporsmaal,
} from '../../widgets/PeriodiskEditor';
import { useLagring } from '../../widgets/useLagring';
import { heltallFra, useKontolister } from '../../widgets/useKontolister';
import { useIDag } from '../../widgets/useIDag';

export interface EiendelEditorProps {
  /** The asset to change, or null for a new one. */
  eiendel: Eiendel | null;
  onLagret: () => void;
  onLukk: () => void;
}

export default function EiendelEditor({ eiendel: e, onLagret, onLukk }: EiendelEditorProps) {
  const [navn, settNavn] = useState(e?.navn ?? '');
  const [leverandor, settLeverandor] = useState(e?.leverandor ?? '');
  const [kjopDato, settKjopDato] = useState(e?.kjopDato ?? '');
  const [kjopBeloep, settKjopBeloep] = useState<Desimal | null>(e?.kjopBeloep ?? null);
  const [levetid, settLevetid] = useState(String(e?.levetidAar ?? 5));
  const [kontoEiendel, settKontoEiendel] = useState(e?.kontoEiendel ?? 1230);
  const [kontoAvskrivning, settKontoAvskrivning] = useState(e?.kontoAvskrivning ?? 6020);
  const [aktiv, settAktiv] = useState(e?.aktiv ?? true);
  const aar = heltallFra(levetid);
  const beregnet = useBeregning(
    () => beregnAvskrivning(kjopBeloep, Number.isInteger(aar) ? aar : null),
    { aarlig: '0', maanedlig: '0' },
    [kjopBeloep, aar],
  );
  const lagring = useLagring(() => {
    const felter = {
      ...(e ? { id: e.id } : {}),
      navn,
      leverandor,
      kjopDato,
      kjopBeloep: kjopBeloep ?? '0',
      levetidAar: aar as number,
      kontoEiendel,
      kontoAvskrivning,
      aktiv,
      notater: e?.notater ?? '',
    };
    const lagre = () => eiendeler.lagre(felter);
    return e ? lagreEtterSporsmaal(() => eiendeler.endringSporsmaal(felter), lagre) : lagre();
  }, onLagret);
  const kontoer = useKontolister(lagring.settFeil);
  useIDag((dag) => settKjopDato((d) => d || dag));

  const tittel = `${e ? 'Rediger' : 'Ny'} eiendel`;
  return (
    <PeriodiskEditor tittel={tittel} onLukk={onLukk} lagring={lagring}>
      <div className="periodisk-rad">
        <TekstFelt etikett="Navn *" hint="F.eks. MacBook Pro M3" verdi={navn} onEndre={settNavn} />
        <TekstFelt etikett="Leverandør" hint="F.eks. Apple" verdi={leverandor} onEndre={settLeverandor} />
      </div>
      <div className="periodisk-rad">
        <DatoFelt etikett="Kjøpsdato" verdi={kjopDato} onEndre={settKjopDato} />
        <Felt etikett="Kjøpsbeløp (eks. mva)">
          <BeloepInput value={kjopBeloep} onChange={settKjopBeloep} placeholder="0,00" />
        </Felt>
        <TallFelt etikett="Levetid (år)" min={1} max={20} verdi={levetid} onEndre={settLevetid} />
      </div>
      <div className="periodisk-rad">
        <KontoFelt
          etikett="Eiendelskonto (debet ved kjøp)"
          kontoer={kontoer}
          utvalg="eiendel"
          verdi={kontoEiendel}
          onChange={settKontoEiendel}
          ny={!e}
        />
        <KontoFelt
          etikett="Avskrivningskonto (kostnad)"
          kontoer={kontoer}
          utvalg="avskrivning"
          verdi={kontoAvskrivning}
          onChange={settKontoAvskrivning}
          ny={!e}
        />
      </div>
      <p className="dempet periodisk-kjop-note">
        Kjøpet bokfører du selv som et vanlig bilag (Debet eiendelskonto / Kredit bank). Her bokføres bare
        avskrivningene.
      </p>
      <AktivBoks tekst="Aktiv (avskrives årlig automatisk)" verdi={aktiv} onEndre={settAktiv} />
      <div className="periodisk-beregnet" data-testid="beregnet">
        <strong>Beregnet:</strong>
        <div>
          Årlig avskrivning: <strong>{formater.kroner(beregnet.aarlig)}</strong>
        </div>
        <div>
          Månedlig avskrivning: <strong>{formater.kroner(beregnet.maanedlig)}</strong>
        </div>
        <div className="dempet">Lineær metode — kjøpsbeløp / levetid år. Bokføres 31.12. hvert år.</div>
      </div>
    </PeriodiskEditor>
  );
}
