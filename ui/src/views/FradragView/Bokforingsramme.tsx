import type { ReactNode } from 'react';
import { Dialogramme, useLukkeVakt } from '../../dialoger/Dialogramme';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';

interface Props {
  tittel: string;
  ikon: ReactNode;
  onLukk: () => void;
  feil: string | null;
  bokforer: boolean;
  /** The amount the button books; the button is off while it is not above 0. */
  beloep: string | null;
  kanBokfore: boolean;
  onBokfor: () => void;
  children: ReactNode;
}

/** The frame the three calculators share: title, content, the error box and the booking buttons. */
export function Bokforingsramme({
  tittel,
  ikon,
  onLukk,
  feil,
  bokforer,
  beloep,
  kanBokfore,
  onBokfor,
  children,
}: Props) {
  return (
    <Dialogramme
      tittel={
        <>
          {ikon} {tittel}
        </>
      }
      etikett={tittel}
      onLukk={onLukk}
      ulagret={false}
    >
      <div className="dialog-innhold fr-dialog">
        {children}
        {feil && <Feilboks melding={feil} />}
      </div>
      <Knapper onLukk={onLukk} bokforer={bokforer} beloep={beloep} kanBokfore={kanBokfore} onBokfor={onBokfor} />
    </Dialogramme>
  );
}

function Knapper({
  onLukk,
  bokforer,
  beloep,
  kanBokfore,
  onBokfor,
}: Pick<Props, 'onLukk' | 'bokforer' | 'beloep' | 'kanBokfore' | 'onBokfor'>) {
  const vakt = useLukkeVakt();
  return (
    <div className="dialog-knapper">
      <button type="button" className="btn-secondary" disabled={bokforer} onClick={() => vakt(onLukk)}>
        Avbryt
      </button>
      <button type="button" className="btn-primary" disabled={bokforer || !kanBokfore} onClick={onBokfor}>
        {bokforer ? 'Bokfører...' : `Bokfør ${formater.kroner(beloep ?? '0')}`}
      </button>
    </div>
  );
}
