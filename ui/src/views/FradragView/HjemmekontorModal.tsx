import { Home } from 'lucide-react';
import { useState } from 'react';
import { fradrag, type Hjemmekontor } from '../../data/fradrag';
import { useKjernesvar } from '../../dialoger/useKjernesvar';
import { AarFelt, useAarFelt } from '../../widgets/AarFelt';
import { BeloepInput } from '../../widgets/BeloepInput';
import { formater } from '../../widgets/formater';
import { SKATTEETATEN } from '../SkattemeldingView/lenker';
import { Bokforingsramme } from './Bokforingsramme';
import { useLagring } from '../../widgets/useLagring';

interface Props {
  aar: number;
  standard: string;
  onLukk: () => void;
  onLagret: () => void;
}

/** The home-office deduction: the standard amount or the office's share of the housing costs. */
export function HjemmekontorModal({ aar: startAar, standard, onLukk, onLagret }: Props) {
  const aarFelt = useAarFelt({ aar: startAar });
  const aar = aarFelt.aar ?? startAar;
  const [metode, settMetode] = useState<Hjemmekontor['metode']>('standard');
  const [totalKvm, settTotalKvm] = useState<string | null>(null);
  const [kontorKvm, settKontorKvm] = useState<string | null>(null);
  const [kostnader, settKostnader] = useState<string | null>(null);
  const { feil, settFeil, lagrer, lagre } = useLagring(() => fradrag.bokforHjemmekontor(inn), onLagret);

  const inn: Hjemmekontor = {
    aar,
    metode,
    ...(totalKvm !== null && { totalKvm }),
    ...(kontorKvm !== null && { kontorKvm }),
    ...(kostnader !== null && { kostnader }),
  };
  const beregning = useKjernesvar(inn, fradrag.beregnHjemmekontor, settFeil);
  const beloep = beregning?.fradrag ?? null;
  const positiv = beloep !== null && Number(beloep) > 0;

  return (
    <Bokforingsramme
      tittel="Hjemmekontor-fradrag"
      ikon={<Home size={18} aria-hidden="true" />}
      onLukk={onLukk}
      feil={feil ?? aarFelt.feil}
      bokforer={lagrer}
      beloep={beloep}
      kanBokfore={positiv}
      onBokfor={() => void lagre()}
    >
      <label className="felt">
        <span>Inntektsår</span>
        <AarFelt felt={aarFelt} />
      </label>
      <p>Velg metode</p>
      <div className="fr-valg">
        <button
          type="button"
          aria-pressed={metode === 'standard'}
          className="fr-valgknapp"
          onClick={() => settMetode('standard')}
        >
          <strong>Standardfradrag</strong>
          <span>{formater.kroner(standard)}/år · ingen dokumentasjon</span>
        </button>
        <button
          type="button"
          aria-pressed={metode === 'faktisk'}
          className="fr-valgknapp"
          onClick={() => settMetode('faktisk')}
        >
          <strong>Faktiske kostnader</strong>
          <span>Andel av total bolig × årlige boligutgifter</span>
        </button>
      </div>
      {metode === 'faktisk' && (
        <div className="fr-boks">
          <label className="felt">
            <span>Total bolig (kvm)</span>
            <BeloepInput value={totalKvm} onChange={settTotalKvm} placeholder="80" />
          </label>
          <label className="felt">
            <span>Hjemmekontor (kvm)</span>
            <BeloepInput value={kontorKvm} onChange={settKontorKvm} placeholder="10" />
          </label>
          <label className="felt">
            <span>Årlige boligkostnader (husleie + strøm + internett + forsikring + …)</span>
            <BeloepInput value={kostnader} onChange={settKostnader} placeholder="180000" />
          </label>
          {beregning && Number(beregning.andelProsent) > 0 && (
            <p>Hjemmekontor-andel: {formater.tall(beregning.andelProsent, 1)}%</p>
          )}
          {beregning?.forStort && (
            <p className="fr-roed">Hjemmekontoret kan ikke være større enn total bolig. Sjekk arealene.</p>
          )}
        </div>
      )}
      <div className="fr-blaa">
        Fradrag for {aar}:<div className="fr-stort">{formater.kroner(beloep ?? '0')}</div>
        Bokføres som <b>6300 Leie lokaler</b> (debet) mot <b>2060 Privatuttak</b> (kredit) pr. 31.12.{aar}.
      </div>
      <div className="fr-oransje">
        <strong>Sjekk regler hos Skatteetaten</strong>
        <p>
          Hjemmekontor-fradrag har spesifikke regler — bl.a. at rommet må være eksklusivt brukt til arbeid.
          Standardfradraget er enklest. Sjekk{' '}
          <a href={SKATTEETATEN} target="_blank" rel="noreferrer">
            {SKATTEETATEN.replace(/^https?:\/\//, '')}
          </a>{' '}
          eller spør regnskapsfører ved tvil.
        </p>
      </div>
    </Bokforingsramme>
  );
}
