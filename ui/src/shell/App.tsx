import { Suspense, useCallback, useReducer, useState } from 'react';
import DashboardView from '../views/DashboardView/DashboardView';
import { FilDropOverlay } from '../widgets/FilDropOverlay';
import { batchInfo, bilagKoe, dialogIdentitet, medInnholdsnoekler, TOM_KOE } from './bilagKoe';
import { Nedlastingsmelding } from './Nedlastingsmelding';
import { OppstartFeil } from './OppstartFeil';
import { MobilKvitteringModal, NyttBilagModal, OnboardingModal, OppdateringModal } from './dialoger';
import type { SeksjonId } from './seksjoner';
import { Sidemeny } from './Sidemeny';
import { useOppstart } from './useOppstart';
import { useVinduHendelser } from './useVinduHendelser';
import { VedleggBanner } from './VedleggBanner';
import { VISNINGER, type VisningUtenProps } from './visninger';
import './shell.css';
// The shared dialog frame comes with the shell, so the sheet of each dialog, fetched later, overrides it.
import '../dialoger/dialog.css';
import { sendVinduhendelse } from './vinduhendelser';

export function App() {
  const oppstart = useOppstart();
  const [seksjon, settSeksjon] = useState<SeksjonId>('dashboard');
  const [fane, settFane] = useState('profil');
  const [koe, send] = useReducer(bilagKoe, TOM_KOE);
  const [mobilAapen, settMobilAapen] = useState(false);
  const [lagretTeller, settLagretTeller] = useState(0);
  const [aapneDetaljer, settAapneDetaljer] = useState(0);

  useVinduHendelser({
    aapneBilagFraFil: (filer) => {
      medInnholdsnoekler(filer).then(
        (noklet) => send({ type: 'aapne', filer: noklet }),
        (e) => console.error('[Brakvo] Kunne ikke lese filene:', e),
      );
    },
    aapneMobilKvittering: () => settMobilAapen(true),
    bilagDetaljAapnet: () => settAapneDetaljer((n) => n + 1),
    bilagDetaljLukket: () => settAapneDetaljer((n) => Math.max(0, n - 1)),
  });

  const velg = useCallback(
    (ny: SeksjonId) => {
      if (ny === 'innstillinger' && seksjon !== 'innstillinger') settFane('profil');
      settSeksjon(ny);
    },
    [seksjon],
  );

  // Another section, and for the settings the tab a view names.
  const byttSeksjon = (ny: SeksjonId, nyFane?: string) => {
    if (nyFane) settFane(nyFane);
    settSeksjon(ny);
  };

  const lastInnstillinger = () => {
    oppstart.lastInnstillinger().catch((e) => console.error('[Brakvo] Kunne ikke laste innstillinger:', e));
  };

  if (oppstart.feil !== null) return <OppstartFeil feil={oppstart.feil} onProevIgjen={oppstart.proevIgjen} />;
  if (!oppstart.klar) return <div className="starter">Starter Brakvo...</div>;

  function visning() {
    switch (seksjon) {
      case 'dashboard':
        return <DashboardView />;
      case 'bokforing':
        return <VISNINGER.bokforing key={lagretTeller} />;
      case 'fradrag':
        return <VISNINGER.fradrag onByttSeksjon={byttSeksjon} />;
      case 'skattemelding':
        return <VISNINGER.skattemelding onByttSeksjon={byttSeksjon} />;
      case 'innstillinger':
        return <VISNINGER.innstillinger onLagret={lastInnstillinger} aktivFane={fane} onFaneEndret={settFane} />;
      default: {
        const Visning = VISNINGER[seksjon as VisningUtenProps];
        return <Visning />;
      }
    }
  }

  const onboardingVises = oppstart.onboardingAapen;
  const korrupte = oppstart.helsekontroll?.korrupte ?? [];

  return (
    <div className="app">
      <Sidemeny valgt={seksjon} onVelg={velg} synlige={oppstart.konfigurasjon?.synligeSeksjoner} />
      <main className="hovedkolonne">
        {korrupte.length > 0 && (
          <VedleggBanner korrupte={korrupte} onSeDetaljer={() => byttSeksjon('innstillinger', 'data')} />
        )}
        <Suspense key={seksjon} fallback={null}>
          {visning()}
        </Suspense>
        {/* A download message belongs to the section whose save it reports. Its key differs from the
            view's: two siblings with one key make React keep the old view beside the new one. */}
        <Nedlastingsmelding key={`melding-${seksjon}`} />
      </main>

      <FilDropOverlay
        deaktivert={koe.aapen || onboardingVises || aapneDetaljer > 0}
        onDrop={(filer) => sendVinduhendelse('aapneBilagFraFil', { filer })}
      />
      <Suspense fallback={null}>
        {koe.aapen && (
          <NyttBilagModal
            key={dialogIdentitet(koe.gjeldende)}
            initialFil={koe.gjeldende?.fil ?? null}
            batchInfo={batchInfo(koe)}
            onHoppOver={koe.venter.length > 0 ? () => send({ type: 'hoppOver' }) : undefined}
            onTilbake={koe.hoppetOver.length > 0 ? () => send({ type: 'tilbake' }) : undefined}
            onLagret={() => {
              settLagretTeller((n) => n + 1);
              send({ type: 'lagret' });
            }}
            onLukk={() => send({ type: 'lukk' })}
          />
        )}
        {mobilAapen && (
          <MobilKvitteringModal
            onLukk={() => settMobilAapen(false)}
            onKvitteringMottatt={(fil) => {
              settMobilAapen(false);
              medInnholdsnoekler([fil]).then(
                ([noklet]) => send({ type: 'mottatt', fil: noklet }),
                (e) => console.error('[Brakvo] Kunne ikke lese kvitteringen:', e),
              );
            }}
          />
        )}
        {oppstart.oppdatering && <OppdateringModal status={oppstart.oppdatering} onLukk={oppstart.lukkOppdatering} />}
        {onboardingVises && <OnboardingModal onLukk={oppstart.lukkOnboarding} />}
      </Suspense>
    </div>
  );
}
