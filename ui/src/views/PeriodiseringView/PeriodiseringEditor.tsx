import { useState } from 'react';
import { Felt } from '../../dialoger/Felt';
import { beregnPeriodisering, periodisering } from '../../data/periodisering';
import type { Periodisering } from '../../data/periodiseringDb';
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

export interface PeriodiseringEditorProps {
  /** The plan to change, or null for a new one. */
  periodisering: Periodisering | null;
  onLagret: () => void;
  onLukk: () => void;
}

const FORSKUDD = 1740;

export default function PeriodiseringEditor({ periodisering: p, onLagret, onLukk }: PeriodiseringEditorProps) {
  const [navn, settNavn] = useState(p?.navn ?? '');
  const [total, settTotal] = useState<Desimal | null>(p?.totalBeloep ?? null);
  const [startDato, settStartDato] = useState(p?.startDato ?? '');
  const [maaneder, settMaaneder] = useState(String(p?.antallMaaneder ?? 12));
  const [kontoKostnad, settKontoKostnad] = useState(p?.kontoKostnad ?? 6300);
  const [kontoForskudd, settKontoForskudd] = useState(p?.kontoForskudd ?? FORSKUDD);
  const [aktiv, settAktiv] = useState(p?.aktiv ?? true);
  const antall = heltallFra(maaneder);
  const beregnet = useBeregning(
    () => beregnPeriodisering(total, Number.isInteger(antall) ? antall : null),
    { perMaaned: '0', totalt: '0' },
    [total, antall],
  );
  const lagring = useLagring(() => {
    const felter = {
      ...(p ? { id: p.id } : {}),
      navn,
      totalBeloep: total ?? '0',
      startDato,
      antallMaaneder: antall as number,
      kontoKostnad,
      kontoForskudd,
      aktiv,
      notater: p?.notater ?? '',
    };
    const lagre = () => periodisering.lagre(felter);
    return p ? lagreEtterSporsmaal(() => periodisering.endringSporsmaal(felter), lagre) : lagre();
  }, onLagret);
  const kontoer = useKontolister(lagring.settFeil);
  useIDag((dag) => settStartDato((d) => d || dag));

  const tittel = `${p ? 'Rediger' : 'Ny'} periodisering`;
  return (
    <PeriodiskEditor tittel={tittel} onLukk={onLukk} lagring={lagring}>
      <TekstFelt etikett="Navn *" hint="F.eks. Forsikring 2026, Husleie 2. halvår" verdi={navn} onEndre={settNavn} />
      <div className="periodisk-rad">
        <Felt etikett="Totalbeløp">
          <BeloepInput value={total} onChange={settTotal} placeholder="0,00" />
        </Felt>
        <DatoFelt etikett="Startdato" verdi={startDato} onEndre={settStartDato} />
        <TallFelt etikett="Antall måneder" min={1} max={60} verdi={maaneder} onEndre={settMaaneder} />
      </div>
      <div className="periodisk-rad">
        <KontoFelt
          etikett="Kostnadskonto (debet)"
          kontoer={kontoer}
          utvalg="kostnad"
          verdi={kontoKostnad}
          onChange={settKontoKostnad}
          ny={!p}
        />
        <KontoFelt
          etikett="Forskuddskonto (kredit)"
          kontoer={kontoer}
          utvalg="periodisering"
          verdi={kontoForskudd}
          onChange={settKontoForskudd}
          ny={false}
          foran={[{ nummer: FORSKUDD, tekst: '1740 Forskuddsbetalte kostnader (auto-opprettes)' }]}
        />
      </div>
      <AktivBoks tekst="Aktiv (kan bokføres månedlig)" verdi={aktiv} onEndre={settAktiv} />
      <div className="periodisk-beregnet" data-testid="beregnet">
        <strong>Beregnet:</strong>
        <div>
          Per måned: <strong>{formater.kroner(beregnet.perMaaned)}</strong>
        </div>
        <div className="dempet">{`Totalt ${maaneder} mnd × ${formater.kroner(beregnet.perMaaned)} = ${formater.kroner(beregnet.totalt)}`}</div>
        <div className="dempet">Lineær fordeling. Hver måned: Debet kostnadskonto / Kredit 1740.</div>
      </div>
      <p className="periodisk-husk">
        <strong>Husk:</strong> Periodiseringen bokfører bare månedsandelene — selve betalingen bokfører du selv. Når du
        gjør den opprinnelige betalingen, må du bokføre den som
        <code> Debet 1740 / Kredit bank </code>
        (ikke som vanlig kostnad). Da blir periodiseringen riktig.
      </p>
    </PeriodiskEditor>
  );
}
