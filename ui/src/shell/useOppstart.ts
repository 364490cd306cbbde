import { useCallback, useEffect, useRef, useState } from 'react';
import type { OppdateringStatus } from '../dialoger/dialogProps';
import { oppstart, type Helsekontroll, type Konfigurasjon } from '../data/oppstart';

const BAKGRUNN_INTERVALL_MS = 1000;

export interface Oppstart {
  klar: boolean;
  feil: Error | null;
  konfigurasjon: Konfigurasjon | null;
  onboardingAapen: boolean;
  lukkOnboarding: () => void;
  lastInnstillinger: () => Promise<void>;
  helsekontroll: Helsekontroll | null;
  oppdatering: OppdateringStatus | null;
  lukkOppdatering: () => void;
  /** Runs the start-up again after a failure (the books were locked, say, and are free now). */
  proevIgjen: () => void;
}

const somFeil = (feil: unknown): Error => (feil instanceof Error ? feil : new Error(String(feil)));

/**
 * Runs the start-up once per mount, and again on `proevIgjen`: the core seeds the database and loads
 * the settings; then the shell is ready and picks up what the background jobs report, which never
 * reaches the screen as an error.
 */
export function useOppstart(): Oppstart {
  const [klar, settKlar] = useState(false);
  const [feil, settFeil] = useState<Error | null>(null);
  const [konfigurasjon, settKonfigurasjon] = useState<Konfigurasjon | null>(null);
  const [onboardingAapen, settOnboardingAapen] = useState(false);
  const [helsekontroll, settHelsekontroll] = useState<Helsekontroll | null>(null);
  const [oppdatering, settOppdatering] = useState<OppdateringStatus | null>(null);
  const [forsok, settForsok] = useState(0);
  const klarRef = useRef(false);

  const lastInnstillinger = useCallback(async () => {
    const k = await oppstart.lastInnstillinger();
    settKonfigurasjon(k);
    if (k && !k.onboardingFullfort && klarRef.current) settOnboardingAapen(true);
  }, []);

  useEffect(() => {
    let avbrutt = false;
    let tidtaker: ReturnType<typeof setTimeout> | undefined;

    const folgBakgrunnsjobber = async () => {
      try {
        const status = await oppstart.bakgrunn();
        if (avbrutt) return;
        if (status.helsekontroll) settHelsekontroll(status.helsekontroll);
        if (status.oppdatering?.tilgjengelig) settOppdatering(status.oppdatering);
        if (status.ferdig) return;
      } catch {
        return; // background jobs show no errors
      }
      tidtaker = setTimeout(folgBakgrunnsjobber, BAKGRUNN_INTERVALL_MS);
    };

    (async () => {
      try {
        const { konfigurasjon: k } = await oppstart.kjor();
        if (avbrutt) return;
        settKonfigurasjon(k);
        if (k && !k.onboardingFullfort) settOnboardingAapen(true);
        klarRef.current = true;
        settKlar(true);
        void folgBakgrunnsjobber();
      } catch (e) {
        if (avbrutt) return;
        console.error('[Brakvo] Feil ved oppstart:', e);
        settFeil(somFeil(e));
      }
    })();

    return () => {
      avbrutt = true;
      clearTimeout(tidtaker);
    };
  }, [forsok]);

  const lukkOnboarding = useCallback(() => {
    settOnboardingAapen(false);
    lastInnstillinger().catch((e) => console.error('[Brakvo] Kunne ikke laste innstillinger:', e));
  }, [lastInnstillinger]);

  return {
    klar,
    feil,
    konfigurasjon,
    onboardingAapen,
    lukkOnboarding,
    lastInnstillinger,
    helsekontroll,
    oppdatering,
    lukkOppdatering: useCallback(() => settOppdatering(null), []),
    proevIgjen: useCallback(() => {
      settFeil(null);
      settForsok((n) => n + 1);
    }, []),
  };
}
