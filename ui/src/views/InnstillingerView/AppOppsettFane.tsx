import { useEffect, useRef, useState } from 'react';
import { konfigurasjonDb, type Konfigurasjon } from '../../data/konfigurasjonDb';
import { hentTema, settTema, type Tema } from '../../shell/tema';
import { AiTilkoblingPanel } from './AiTilkoblingPanel';
import { BransjeVelger } from './BransjeVelger';
import { SeksjonsVelger } from './SeksjonsVelger';
import { feiltekst } from '../../data/feiltekst';

interface Props {
  konfigurasjon: Konfigurasjon;
  /** The fields this tab has written, for the view's copy. */
  onKonfigurasjon: (endret: Partial<Konfigurasjon>) => void;
  /** The shell reloads the settings and redraws the sidebar. */
  onLagret: () => void;
}

const TEMAER: { tema: Tema; navn: string }[] = [
  { tema: 'light', navn: 'Lys' },
  { tema: 'dark', navn: 'Mørk' },
  { tema: 'system', navn: 'System' },
];
const ONBOARDING_SPORSMAAL =
  'Vis onboarding-veiviseren ved neste oppstart? Det aktive valget av seksjoner blir bevart, men du kan velge andre seksjoner.';

/** Set-up of the program rather than the business; every change here is written at once. */
export function AppOppsettFane({ konfigurasjon, onKonfigurasjon, onLagret }: Props) {
  const [tema, settValgtTema] = useState<Tema | null>(null);
  const [onboardingVist, settOnboardingVist] = useState(false);
  const [feil, settFeil] = useState<string | null>(null);
  const tidtaker = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => {
    hentTema().then(settValgtTema);
    return () => clearTimeout(tidtaker.current);
  }, []);

  async function velgTema(t: Tema) {
    settValgtTema(t);
    await settTema(t);
  }

  async function visOnboarding() {
    if (!window.confirm(ONBOARDING_SPORSMAAL)) return;
    settFeil(null);
    try {
      await konfigurasjonDb.tilbakestillOnboarding(konfigurasjon.id);
      onKonfigurasjon({ onboardingFullfort: false });
      settOnboardingVist(true);
      tidtaker.current = setTimeout(() => settOnboardingVist(false), 2000);
      onLagret();
    } catch (e) {
      settFeil(feiltekst(e));
    }
  }

  return (
    <div className="innstillinger-fane-innhold">
      <h2>App-oppsett</h2>
      <div className="card innstillinger-kort">
        <h3>Utseende</h3>
        <p className="dempet">Velg appens fargetema. System følger innstillingen i operativsystemet.</p>
        <div role="group" aria-label="Fargetema" className="innstillinger-knapperad">
          {TEMAER.map(({ tema: t, navn }) => (
            <button
              key={t}
              type="button"
              className={tema === t ? 'btn-primary' : 'btn-secondary'}
              aria-pressed={tema === t}
              onClick={() => velgTema(t)}
            >
              {navn}
            </button>
          ))}
        </div>
        <p className="dempet">Endringen lagres automatisk på denne enheten.</p>
      </div>

      <div className="card innstillinger-kort">
        <h3>Sidemeny — vis eller skjul seksjoner</h3>
        <p className="dempet">
          Velg hvilke funksjoner som skal vises i sidemenyen. Endringer lagres automatisk. Skjulte seksjoner er fortsatt
          tilgjengelig — du kan slå dem på når som helst.
        </p>
        <BransjeVelger konfigurasjon={konfigurasjon} onKonfigurasjon={onKonfigurasjon} onLagret={onLagret} />
        <SeksjonsVelger konfigurasjon={konfigurasjon} onKonfigurasjon={onKonfigurasjon} onLagret={onLagret} />
        <p className="dempet">
          Innstillinger vises alltid. MVA-melding vises automatisk hvis MVA-registrert. Eiendeler vises automatisk når
          første eiendel legges til.
        </p>
      </div>

      <div className="card innstillinger-kort">
        <h3>Koble til AI-assistent</h3>
        <p className="dempet">
          Gjør regnskapet ditt tilgjengelig for AI-assistenten du allerede bruker — Claude Desktop kobles automatisk, og
          andre AI-assistenter kan kobles med kopier og lim. Serveren kjører lokalt på maskinen din.
        </p>
        <AiTilkoblingPanel />
      </div>

      <div className="innstillinger-lagre">
        <button type="button" className="btn-secondary" onClick={visOnboarding}>
          {onboardingVist ? '✓ Vises ved neste oppstart' : 'Vis onboarding på nytt'}
        </button>
        {feil && <span className="innstillinger-feiltekst" role="alert">{`Feil: ${feil}`}</span>}
      </div>
    </div>
  );
}
