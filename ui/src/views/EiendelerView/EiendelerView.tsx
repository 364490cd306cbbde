import { eiendeler, type Eiendelsoversikt, type Eiendelsvisning } from '../../data/eiendeler';
import { eiendelDb, type Eiendel } from '../../data/eiendelDb';
import { formater } from '../../widgets/formater';
import type { Farge } from '../../widgets/Kort';
import { KjopVarsel, PeriodiskKort, PeriodiskVisning, usePeriodiskListe } from '../../widgets/PeriodiskVisning';
import EiendelEditor from './EiendelEditor';

const FARGE: Record<Eiendelsvisning['tilstand'], Farge> = { inaktiv: 'neutral', aktiv: 'blue', ferdig: 'emerald' };

function merke(v: Eiendelsvisning): string {
  if (v.tilstand === 'inaktiv') return 'Inaktiv';
  if (v.tilstand === 'ferdig') return 'Ferdig avskrevet';
  return `${v.aarSidenKjop}/${v.eiendel.levetidAar} år`;
}

export default function EiendelerView() {
  const l = usePeriodiskListe<Eiendelsoversikt, Eiendel>(eiendeler.oversikt);
  const liste = l.oversikt?.eiendeler ?? [];
  const o = l.oversikt;

  return (
    <PeriodiskVisning
      tittel="Eiendeler & avskrivninger"
      undertittel={`${formater.antallAv(liste.length, 'eiendel', 'eiendeler')} · for utstyr som koster minst 30 000 kr og har levetid på minst 3 år`}
      bokfor={
        o && liste.some((v) => v.eiendel.aktiv)
          ? {
              tekst: `Bokfør avskrivning ${o.aar}`,
              opptatt: l.bokforer,
              onBokfor: () =>
                void l.bokfor(
                  `Bokfør manglende avskrivninger t.o.m. ${o.aar} for alle aktive eiendeler?`,
                  eiendeler.bokfor,
                ),
            }
          : undefined
      }
      nyTekst="Ny eiendel"
      liste={l}
      antall={liste.length}
      tom={
        <>
          <p>Ingen eiendeler enda</p>
          <p className="dempet">
            Registrer utstyr som koster minst 30 000 kr og har levetid på minst 3 år. Appen fordeler kostnaden over
            levetiden (lineære avskrivninger) i stedet for å kostnadføre alt i kjøps-året. Selve kjøpet bokfører du selv
            som et vanlig bilag.
          </p>
        </>
      }
      editor={l.redigerer !== undefined && <EiendelEditor eiendel={l.redigerer} onLukk={l.lukk} onLagret={l.lagret} />}
    >
      {liste.map((v) => (
        <PeriodiskKort
          key={v.eiendel.id}
          testId="eiendel-kort"
          dato={v.eiendel.kjopDato}
          farge={FARGE[v.tilstand]}
          navn={v.eiendel.navn}
          merke={merke(v)}
          detaljer={`Kjøpt ${formater.kroner(v.eiendel.kjopBeloep)} · ${v.eiendel.levetidAar} års levetid · ${formater.kroner(v.aarlig)}/år`}
          framdrift={v.tilstand === 'aktiv' ? v.framdrift : undefined}
          beloep={formater.kroner(v.aarlig)}
          beloepTekst="årlig"
          varsel={<KjopVarsel tekst="Kjøpet er ikke bokført" kjop={v.kjopMangler} onBokfor={l.bokforKjop} />}
          onAapne={() => l.aapne(v.eiendel)}
          onSlett={() =>
            void l.slett(`Slett eiendel «${v.eiendel.navn}»? (Tidligere avskrivninger på bilag beholdes.)`, () =>
              eiendelDb.slett(v.eiendel.id),
            )
          }
        />
      ))}
    </PeriodiskVisning>
  );
}
