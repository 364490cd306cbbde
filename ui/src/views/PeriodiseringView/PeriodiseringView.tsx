import { periodisering, type Periodiseringsoversikt, type Planvisning } from '../../data/periodisering';
import { periodiseringDb, type Periodisering } from '../../data/periodiseringDb';
import { formater } from '../../widgets/formater';
import type { Farge } from '../../widgets/Kort';
import { KjopVarsel, PeriodiskKort, PeriodiskVisning, usePeriodiskListe } from '../../widgets/PeriodiskVisning';
import PeriodiseringEditor from './PeriodiseringEditor';

const FARGE: Record<Planvisning['tilstand'], Farge> = { inaktiv: 'neutral', lopende: 'blue', ferdig: 'emerald' };

function merke(v: Planvisning): string {
  if (v.tilstand === 'inaktiv') return 'Inaktiv';
  if (v.tilstand === 'ferdig') return 'Ferdig';
  return `${v.postert}/${v.periodisering.antallMaaneder} mnd`;
}

export default function PeriodiseringView() {
  const l = usePeriodiskListe<Periodiseringsoversikt, Periodisering>(periodisering.oversikt);
  const planer = l.oversikt?.planer ?? [];
  const o = l.oversikt;

  const slett = (p: Periodisering) =>
    l.slett(
      `Slett periodisering «${p.navn}»?\n\nTidligere bokførte månedsposteringer beholdes på bilag, men du vil ikke kunne fortsette automatisk fordeling.`,
      () => periodiseringDb.slett(p.id),
    );

  return (
    <PeriodiskVisning
      tittel="Periodisering"
      undertittel={`${formater.antallAv(planer.length, 'periodisering', 'periodiseringer')} · fordel forskuddsbetalte kostnader over flere måneder`}
      bokfor={
        o && planer.some((v) => v.periodisering.aktiv)
          ? {
              tekst: `Bokfør t.o.m. ${o.periodeNavn}`,
              opptatt: l.bokforer,
              onBokfor: () =>
                void l.bokfor(
                  `Bokfør manglende periodiseringer t.o.m. ${o.periodeNavn} for alle aktive planer?`,
                  periodisering.bokfor,
                ),
            }
          : undefined
      }
      nyTekst="Ny periodisering"
      liste={l}
      antall={planer.length}
      tom={
        <>
          <p>Ingen periodiseringer enda</p>
          <p className="dempet">
            Har du betalt forsikring eller husleie for et helt år på forhånd? Periodiser kostnaden over månedene den
            gjelder, så blir resultatregnskapet ditt mer riktig.
          </p>
          <p className="dempet">
            Bokføringsmønster: ved kjøp Debet 1740 (Forskuddsbetalt) / Kredit bank. Hver måned: Debet 6XXX (kostnad) /
            Kredit 1740.
          </p>
        </>
      }
      editor={
        l.redigerer !== undefined && (
          <PeriodiseringEditor periodisering={l.redigerer} onLukk={l.lukk} onLagret={l.lagret} />
        )
      }
    >
      {planer.map((v) => (
        <PeriodiskKort
          key={v.periodisering.id}
          testId="periodisering-kort"
          dato={v.periodisering.startDato}
          farge={FARGE[v.tilstand]}
          navn={v.periodisering.navn}
          merke={merke(v)}
          detaljer={[
            `Total ${formater.kroner(v.periodisering.totalBeloep)}`,
            formater.antallAv(v.periodisering.antallMaaneder, 'måned', 'måneder'),
            `Konto ${v.periodisering.kontoKostnad}`,
            ...(v.periodisering.aktiv && v.forfalte > 0 ? [`${v.forfalte} mnd ikke bokført`] : []),
          ].join(' · ')}
          framdrift={v.tilstand === 'lopende' ? v.framdrift : undefined}
          beloep={formater.kroner(v.maanedlig)}
          beloepTekst="per mnd"
          varsel={
            <KjopVarsel tekst="Forskuddsbetalingen er ikke bokført" kjop={v.kjopMangler} onBokfor={l.bokforKjop} />
          }
          onAapne={() => l.aapne(v.periodisering)}
          onSlett={() => void slett(v.periodisering)}
        />
      ))}
    </PeriodiskVisning>
  );
}
