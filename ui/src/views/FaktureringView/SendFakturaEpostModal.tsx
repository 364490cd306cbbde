import { Paperclip, Send } from 'lucide-react';
import { useState } from 'react';
import { fakturaUtsending, type EpostUtkast } from '../../data/fakturaUtsending';
import { Felt } from '../../dialoger/Felt';
import { Feilboks } from '../../widgets/Feilboks';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { aapneIEpostklient } from './utsending';
import { useLagring } from '../../widgets/useLagring';

export interface SendFakturaEpostModalProps {
  fakturaId: number;
  nummer: number;
  utkast: EpostUtkast;
  onLukk: () => void;
  /** After the relay accepted the mail; the detail reads the stored sending time again. */
  onSendt: () => void;
}

/** The invoice by e-mail: through the vendor's relay, or as a message prepared in the owner's mail program. */
export function SendFakturaEpostModal({ fakturaId, nummer, utkast, onLukk, onSendt }: SendFakturaEpostModalProps) {
  const [til, settTil] = useState(utkast.til);
  const [emne, settEmne] = useState(utkast.emne);
  const [tekst, settTekst] = useState(utkast.tekst);
  const [vei, settVei] = useState<'relay' | 'klient'>('relay');
  // On failure the dialog stays open with what was typed.
  const {
    feil,
    lagrer,
    lagre: kjor,
  } = useLagring(
    async (hvilken: 'relay' | 'klient', handling: () => Promise<unknown>, etterpaa: () => void) => {
      settVei(hvilken);
      await handling();
      return etterpaa;
    },
    (etterpaa) => etterpaa(),
  );
  const opptatt = lagrer ? vei : null;

  const melding = { til, emne, tekst };
  const lukk = () => {
    if (opptatt === null) onLukk();
  };
  return (
    <Dialogramme
      tittel={`Send faktura ${nummer} på e-post`}
      etikett="Send faktura på e-post"
      undertittel={`${utkast.beloep} · til ${utkast.kundenavn}`}
      lukkAv={opptatt !== null}
      className="fakturering-epost"
      over
      onLukk={lukk}
    >
      <div className="dialog-innhold">
        <Felt etikett="Til">
          <input
            className="input"
            type="email"
            value={til}
            placeholder="kunde@eksempel.no"
            onChange={(e) => settTil(e.target.value)}
          />
        </Felt>
        {!utkast.til && (
          <p className="fakturering-hint">
            {utkast.kundenavn} har ingen e-post registrert — fyll inn her, eller lagre den i Kunder.
          </p>
        )}
        <Felt etikett="Emne">
          <input className="input" value={emne} onChange={(e) => settEmne(e.target.value)} />
        </Felt>
        <Felt etikett="Melding">
          <textarea className="input" rows={8} value={tekst} onChange={(e) => settTekst(e.target.value)} />
        </Felt>
        <p className="dempet liten fakturering-vedlegg">
          <Paperclip size={12} aria-hidden /> {utkast.filnavn} legges ved automatisk
        </p>
        <Feilboks melding={feil} />
      </div>
      <footer className="fakturering-epost-fot">
        <button
          type="button"
          className="btn-secondary"
          title="Åpne i din egen e-postklient (via xdg-email) i stedet for å sende direkte"
          disabled={opptatt !== null}
          onClick={() => void kjor('klient', () => aapneIEpostklient(fakturaId, melding), onLukk)}
        >
          Åpne i e-postklient
        </button>
        <div className="dialog-knapper">
          <AvbrytKnapp disabled={opptatt !== null} onAvbryt={onLukk} />
          <button
            type="button"
            className="btn-primary"
            disabled={opptatt !== null}
            onClick={() => void kjor('relay', () => fakturaUtsending.sendFakturaEpost(fakturaId, melding), onSendt)}
          >
            <Send size={14} aria-hidden /> {opptatt === 'relay' ? 'Sender…' : 'Send på e-post'}
          </button>
        </div>
      </footer>
    </Dialogramme>
  );
}
