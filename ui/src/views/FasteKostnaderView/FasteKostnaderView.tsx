import { fastKostnadDb } from '../../data/fastKostnadDb';
import { fasteKostnader, type Kostnadsoversikt, type Kostnadsvisning } from '../../data/fasteKostnader';
import { formater } from '../../widgets/formater';
import type { Farge } from '../../widgets/Kort';
import { PeriodiskKort, PeriodiskVisning, usePeriodiskListe } from '../../widgets/PeriodiskVisning';
import { Skadet } from '../../widgets/Skadet';
import FastKostnadEditor from './FastKostnadEditor';

function farge(v: Kostnadsvisning): Farge {
  if (!v.kostnad.aktiv) return 'neutral';
  return v.forfalt ? 'rose' : 'blue';
}

function merke(v: Kostnadsvisning): string {
  if (!v.kostnad.aktiv) return 'Inaktiv';
  if (v.antallForfalte > 1) return `${v.antallForfalte} forfalt — bokfør`;
  return v.forfalt ? 'Forfalt — bokfør' : 'Aktiv';
}

export default function FasteKostnaderView() {
  const l = usePeriodiskListe<Kostnadsoversikt, Kostnadsvisning>(fasteKostnader.oversikt);
  const liste = l.oversikt?.kostnader ?? [];
  const o = l.oversikt;

  return (
    <PeriodiskVisning
      tittel="Faste kostnader"
      undertittel={`${liste.length} totalt · ${o?.antallForfalte ?? 0} forfalt nå`}
      bokfor={
        o && o.antallForfalte > 0
          ? {
              tekst: `Bokfør ${o.antallForfalte} forfalte (${formater.kroner(o.sumForfalte)})`,
              opptatt: l.bokforer,
              onBokfor: () =>
                void l.bokfor(
                  `Bokfør ${o.antallForfalte} forfalte kostnader for ${formater.kroner(o.sumForfalte)} (inkl. mva)?`,
                  fasteKostnader.bokfor,
                ),
            }
          : undefined
      }
      nyTekst="Ny fast kostnad"
      liste={l}
      antall={liste.length}
      tom={
        <>
          <p>Ingen faste kostnader enda</p>
          <p className="dempet">
            Registrer regelmessige utgifter (Spotify, internett, husleie osv.) som du vil kunne bokføre med ett klikk
            når de forfaller.
          </p>
        </>
      }
      editor={
        l.redigerer !== undefined && <FastKostnadEditor visning={l.redigerer} onLukk={l.lukk} onLagret={l.lagret} />
      }
    >
      {liste.map((v) => (
        <PeriodiskKort
          key={v.kostnad.id}
          testId="kostnad-kort"
          dato={v.kostnad.nesteForfall}
          farge={farge(v)}
          navn={v.kostnad.navn}
          merke={merke(v)}
          detaljer={[v.frekvensNavn, v.kostnad.leverandor, String(v.kostnad.kontoNr)]
            .filter((t) => t.trim() !== '')
            .join(' · ')}
          beloep={formater.kroner(v.inklMva)}
          beloepTekst={
            Number(v.kostnad.mvaSats) !== 0 ? `inkl. ${formater.tall(v.kostnad.mvaSats, 0)}% MVA` : undefined
          }
          varsel={<Skadet skade={v.kostnad.skade} />}
          onAapne={() => l.aapne(v)}
          onSlett={() =>
            void l.slett(`Slett fast kostnad «${v.kostnad.navn}»?`, () => fastKostnadDb.slett(v.kostnad.id))
          }
        />
      ))}
    </PeriodiskVisning>
  );
}
