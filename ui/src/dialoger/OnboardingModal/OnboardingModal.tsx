import { useEffect, useRef, useState } from 'react';
import { firmaDb } from '../../data/firmaDb';
import { onboarding, type FirmaSkjema } from '../../data/onboarding';
import { hentTabeller, type BransjeInfo } from '../../data/regler';
import type { OnboardingModalProps } from '../dialogProps';
import { Dialogramme, fokuserForste } from '../Dialogramme';
import { Feilboks } from '../../widgets/Feilboks';
import { BransjeSteg } from './BransjeSteg';
import { FirmaSteg } from './FirmaSteg';
import './onboarding.css';
import { feiltekst } from '../../data/feiltekst';

type Steg = 'bransje' | 'firma';

// The form starts empty: it does not show the stored company, and empty fields keep it. The one
// exception is the year's start, which the first start set to 1 January of this year.
const TOMT_SKJEMA: FirmaSkjema = {
  navn: '',
  organisasjonsnummer: '',
  adresse: '',
  postnummer: '',
  poststed: '',
  epost: '',
  telefon: '',
  bankkonto: '',
  mvaRegistrert: false,
  regnskapsaarStart: '',
};

/** The two-step wizard of a first start: the trade, then the company. Every way out finishes onboarding. */
export default function OnboardingModal({ onLukk }: OnboardingModalProps) {
  const [steg, settSteg] = useState<Steg>('bransje');
  const [bransjer, settBransjer] = useState<BransjeInfo[]>([]);
  const [valgt, settValgt] = useState<string | null>(null);
  const [skjema, settSkjema] = useState<FirmaSkjema>(TOMT_SKJEMA);
  const [arbeid, settArbeid] = useState<'hopper' | 'lagrer' | null>(null);
  const [feil, settFeil] = useState<string | null>(null);

  useEffect(() => {
    hentTabeller()
      .then((t) => settBransjer(t.bransjer))
      .catch((e) => settFeil(feiltekst(e)));
    firmaDb
      .hent()
      .then((firma) => {
        const start = firma?.regnskapsaarStart;
        if (start) settSkjema((s) => (s.regnskapsaarStart ? s : { ...s, regnskapsaarStart: start }));
      })
      .catch((e) => console.error('Hent firma-feil:', e));
  }, []);

  const bransje = valgt ?? 'annet';

  async function hoppOver() {
    settArbeid('hopper');
    try {
      await onboarding.fullfor(bransje);
      onLukk();
    } catch (e) {
      console.error('Fullfør onboarding-feil:', e);
      settArbeid(null);
    }
  }

  async function fullfor() {
    settArbeid('lagrer');
    settFeil(null);
    try {
      await onboarding.lagreFirma(bransje, skjema);
      onLukk();
    } catch (e) {
      // A refused field (a wrong check digit) is the owner's to mend, so the message is shown.
      console.error('Lagre firma-feil:', e);
      settFeil(feiltekst(e));
      settArbeid(null);
    }
  }

  // The step's buttons go when the step changes: focus moves to the new step's first field rather
  // than falling to the page behind the dialog.
  const stegInnhold = useRef<HTMLDivElement>(null);
  const vistSteg = useRef(steg);
  useEffect(() => {
    if (vistSteg.current === steg) return;
    vistSteg.current = steg;
    if (stegInnhold.current) fokuserForste(stegInnhold.current);
  }, [steg]);

  // Escape is "skip": every way out of the wizard finishes it.
  const lukk = () => {
    if (arbeid === null) void hoppOver();
  };

  return (
    <Dialogramme etikett="Velkommen til Brakvo" className="onboarding" onLukk={lukk}>
      <div className="stegprikker" aria-hidden>
        <span className={`stegprikk stegprikk--${steg === 'bransje' ? 'aktiv' : 'ferdig'}`} />
        <span className="stegstrek" />
        <span className={`stegprikk${steg === 'firma' ? ' stegprikk--aktiv' : ''}`} />
      </div>
      <Feilboks melding={feil} className="onboarding-feil" />
      <div ref={stegInnhold} className="onboarding-steg">
        {steg === 'bransje' ? (
          <BransjeSteg
            bransjer={bransjer}
            valgt={valgt}
            opptatt={arbeid !== null}
            onVelg={settValgt}
            onHoppOver={hoppOver}
            onNeste={() => settSteg('firma')}
          />
        ) : (
          <FirmaSteg
            skjema={skjema}
            onEndre={settSkjema}
            lagrer={arbeid === 'lagrer'}
            opptatt={arbeid !== null}
            onTilbake={() => settSteg('bransje')}
            onHoppOver={hoppOver}
            onFullfor={fullfor}
          />
        )}
      </div>
    </Dialogramme>
  );
}
