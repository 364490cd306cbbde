import { useState } from 'react';
import { privatBevegelse } from '../../data/bilagTjeneste';
import type { Faktura } from '../../data/fakturaDb';
import type { Konto } from '../../data/kontoDb';
import { AvbrytKnapp, Dialogramme } from '../../dialoger/Dialogramme';
import { Felt } from '../../dialoger/Felt';
import { Feilboks } from '../../widgets/Feilboks';
import { formater } from '../../widgets/formater';
import { BroFeil } from '../../data/bridge';
import { useIDag } from '../../widgets/useIDag';
import { useSisteSvar } from '../../widgets/useSisteSvar';
import { AVBRUTT, useLagring } from '../../widgets/useLagring';
import { FEILKODE } from '../../data/feilkoder';

export interface InnbetalingModalProps {
  faktura: Faktura;
  totalsum: string;
  onLukk: () => void;
  /**
   * Posts the payment (no account: the core's standard one); a refusal is thrown and shown here.
   * `senereDatoBekreftet`: the owner has confirmed a date later than today, which the core asks about.
   */
  onRegistrer: (dato: string, bankkonto: number | undefined, senereDatoBekreftet: boolean) => Promise<void>;
}

/**
 * "Marker som betalt": the day the money came in (today unless the owner says otherwise, never
 * before the invoice date) and the bank account it came to. The core checks both again.
 */
export function InnbetalingModal({ faktura, totalsum, onLukk, onRegistrer }: InnbetalingModalProps) {
  const [dato, settDato] = useState('');
  const [banker, settBanker] = useState<Konto[]>([]);
  const [bankkonto, settBankkonto] = useState<number | undefined>(undefined);
  const lagring = useLagring(async () => {
    try {
      return await onRegistrer(dato, bankkonto, false);
    } catch (e) {
      // A date later than today is asked about first (the core's question); "Avbryt" keeps the dialog.
      if (!(e instanceof BroFeil && e.kode === FEILKODE.senereEnnIDag)) throw e;
      if (!window.confirm(e.message)) return AVBRUTT;
      return onRegistrer(dato, bankkonto, true);
    }
  });
  const { feil, lagrer } = lagring;
  const registrer = () => {
    if (dato) void lagring.lagre();
  };

  useIDag((iDag) => settDato((d) => d || (iDag < faktura.fakturadato ? faktura.fakturadato : iDag)));

  // The active accounts 1900–1999, the core's standard one first and chosen unless the owner picks another.
  useSisteSvar(() => privatBevegelse.bankkontoer(), [], {
    svar: (b) => {
      settBanker(b);
      settBankkonto((valgt) => valgt ?? b[0]?.nummer);
    },
    feil: lagring.settFeil,
  });

  return (
    <Dialogramme
      tittel="Marker som betalt"
      undertittel={`Faktura ${faktura.nummer} · ${formater.kroner(totalsum)}`}
      over
      ulagret={false}
      onLukk={onLukk}
      onEnter={registrer}
    >
      <div className="dialog-innhold">
        <Felt etikett="Innbetalingsdato">
          <input
            type="date"
            className="input"
            value={dato}
            min={faktura.fakturadato}
            onChange={(e) => settDato(e.target.value)}
          />
        </Felt>
        {banker.length > 0 && (
          <Felt etikett="Bankkonto">
            <select className="input" value={bankkonto} onChange={(e) => settBankkonto(Number(e.target.value))}>
              {banker.map((k) => (
                <option key={k.nummer} value={k.nummer}>
                  {k.nummer} {k.navn}
                </option>
              ))}
            </select>
          </Felt>
        )}
        <Feilboks melding={feil} />
        <div className="dialog-knapper">
          <AvbrytKnapp disabled={lagrer} onAvbryt={onLukk} />
          <button type="button" className="btn-primary" disabled={!dato || lagrer} onClick={registrer}>
            {lagrer ? 'Lagrer...' : 'Registrer innbetaling'}
          </button>
        </div>
      </div>
    </Dialogramme>
  );
}
